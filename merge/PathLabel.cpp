#include "merge/PathLabel.h"

#include <string>

#include "platform/controls/ControlCommon.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

bool InsideCharacter(std::string_view text, std::size_t at) {
  return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// The ellipsis and the end of path from the earliest start in [from, to] that fits, or
// nothing when none does. The text shrinks as the start moves on, so the first start
// that fits is found by halving.
std::string FittingEnd(std::string_view path, std::size_t from, std::size_t to, int room, const TextWidth& width) {
  auto shown = [&](std::size_t start) { return std::string(PathEllipsis) + std::string(path.substr(start)); };
  auto fits = [&](std::size_t start) { return width(shown(start)) <= room; };
  if (from > to || !fits(to)) return {};
  while (from < to) {
    std::size_t mid = from + (to - from) / 2;
    if (fits(mid))
      to = mid;
    else
      from = mid + 1;
  }
  while (to < path.size() && InsideCharacter(path, to)) ++to;
  return shown(to);
}

}  // namespace

std::string PathLabel(std::string_view path, int room, const TextWidth& width) {
  if (width(path) <= room) return std::string(path);
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  // Some of the folders before the name, or the name alone...
  if (std::string shown = FittingEnd(path, 1, nameStart, room, width); !shown.empty()) return shown;
  if (width(path.substr(nameStart)) <= room) return std::string(path.substr(nameStart));
  // ...or, for a name too long for the label, its end.
  if (std::string shown = FittingEnd(path, nameStart + 1, path.size(), room, width); !shown.empty()) return shown;
  return PathEllipsis;
}

std::string PathLabelFor(HWND label, std::string_view path) {
  RECT client;
  if (!GetClientRect(label, &client)) return std::string(path);
  HDC dc = CreateCompatibleDC(HDC());
  HFONT old = SelectObject(dc, ControlFont(label));
  std::string text = PathLabel(path, client.Width(), [dc](std::string_view s) {
    SIZE size;
    return GetTextExtentPoint(dc, s.data(), static_cast<int>(s.size()), &size) ? size.cx : 0;
  });
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return text;
}
