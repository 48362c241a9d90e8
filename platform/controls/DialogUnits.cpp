/*
 * Measures fonts, scales dialog rectangles by the result, and makes the dialog fonts themselves.
 * MapDialogRect takes the dialog's font through BaseUnitsOf and hands the pair to
 * DialogUnitsToPixels. The font cache in DialogFont is the only state kept between calls.
 */
#include "platform/controls/DialogUnits.h"

#include <strings.h>

#include <algorithm>
#include <map>
#include <string>

#include "platform/controls/Dialog.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/NonClient.h"

BaseUnits BaseUnitsOf(HFONT font) {
  BaseUnits units{6, 13};  // what a classic 8-point dialog font measures
  HDC dc = CreateCompatibleDC(HDC());
  if (!dc) return units;
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  TEXTMETRIC tm;
  if (font && old && GetTextMetrics(dc, &tm) && tm.tmAveCharWidth > 0 && tm.tmHeight > 0)
    units = BaseUnits{tm.tmAveCharWidth, tm.tmHeight};
  // The font is shared, so it is taken out of the DC before the DC goes.
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return units;
}

RECT DialogUnitsToPixels(RECT du, BaseUnits units) {
  // Half the divisor, with the sign of the value, makes the division round to nearest: with X = 6,
  // 5 units are 32 / 4 = 8 pixels and -5 are -8.
  auto x = [&](int v) { return (v * units.X + (v >= 0 ? 2 : -2)) / 4; };
  auto y = [&](int v) { return (v * units.Y + (v >= 0 ? 4 : -4)) / 8; };
  return RECT{x(du.left), y(du.top), x(du.right), y(du.bottom)};
}

HFONT DialogFont(const char* faceName, int pointSize) {
  // Fonts are made once per face, size and scale and kept for the life of the process.
  static std::map<std::string, HFONT> fonts;
  std::string face = faceName && *faceName ? faceName : "helv";
  // Lower case first, so "Helv" and "helv" share one cache entry.
  std::transform(face.begin(), face.end(), face.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  int points = pointSize > 0 && pointSize < 100 ? pointSize : 8;
  // Rounding comes before scaling: 8 points give 804 / 72 = 11, and 22 at scale 2.
  int pixels = (points * 96 + 36) / 72 * UiScale();  // 96 pixels per inch at scale 1
  std::string key = face + "/" + std::to_string(pixels);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  HFONT f = CreateFont(-pixels, FW_NORMAL, face.c_str());
  fonts[key] = f;
  return f;
}

LPARAM GetDialogBaseUnits() {
  BaseUnits u = BaseUnitsOf(DialogFont("helv", 8));
  return MAKELPARAM(static_cast<std::uint16_t>(u.X), static_cast<std::uint16_t>(u.Y));
}

bool MapDialogRect(HWND dialog, RECT* rect) {
  if (!rect || !IsDialog(dialog)) return false;
  *rect = DialogUnitsToPixels(*rect, BaseUnitsOf(GetDialogFont(dialog)));
  return true;
}
