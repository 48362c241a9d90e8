/*
 * Measures a path in the label's own font on a memory device context, to shorten it to the label's
 * client width.
 */
#include "merge/PathLabel.h"

#include <string>

#include "platform/controls/ControlCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/ShortPath.h"
#include "platform/text/Text.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

std::string PathLabelFor(HWND label, std::string_view path) {
  RECT client;
  if (!GetClientRect(label, &client)) return std::string(path);
  HDC dc = CreateCompatibleDC(HDC());
  HFONT old = SelectObject(dc, ControlFont(label));
  std::string text = ShortenPathFromLeft(path, client.Width(), [dc](std::string_view s) {
    SIZE size;
    // A failed measurement counts as width 0.
    return GetTextExtentPoint(dc, s.data(), static_cast<int>(s.size()), &size) ? size.cx : 0;
  });
  // The font must be out of the context before that is deleted.
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return text;
}
