// StretchBlt: nearest-pixel scaling between DCs, for pictures shown at the UI scale.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/GdiState.h"

bool StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, DWORD rop) {
  DrawTarget d, s;
  if (rop != SRCCOPY || w < 0 || h < 0 || sw <= 0 || sh <= 0 || !ResolveTarget(dst, d) || !ResolveTarget(src, s))
    return false;
  // Equal sizes leave before the same-surface test, so an unscaled copy within one surface still
  // reaches BitBlt.
  if (w == sw && h == sh) return BitBlt(dst, x, y, w, h, src, sx, sy, rop);
  if (d.S == s.S) return false;  // overlapping stretches within one surface are not needed
  const long long dx = static_cast<long long>(x) + d.OriginX, dy = static_cast<long long>(y) + d.OriginY;
  const long long srcX = static_cast<long long>(sx) + s.OriginX, srcY = static_cast<long long>(sy) + s.OriginY;
  // These bounds are offsets into the destination rectangle, upper ends exclusive. A zero w or h
  // gives an empty range, so the divisions below never see zero.
  const long long loX = std::max(0ll, d.Clip.left - dx), hiX = std::min<long long>(w, d.Clip.right - dx);
  const long long loY = std::max(0ll, d.Clip.top - dy), hiY = std::min<long long>(h, d.Clip.bottom - dy);
  if (loX >= hiX || loY >= hiY) return true;
  bool drawn = false;
  for (long long row = loY; row < hiY; ++row) {
    // Rounds down: with sh = 2 and h = 6, rows 0 to 2 read source row 0 and rows 3 to 5 read row
    // 1. Source pixels outside the source clip leave the destination as it was.
    const long long from = srcY + row * sh / h;
    if (from < s.Clip.top || from >= s.Clip.bottom) continue;
    const std::uint8_t* in = s.S->Row(static_cast<int>(from));
    std::uint8_t* out = d.S->Row(static_cast<int>(dy + row)) + dx;
    for (long long col = loX; col < hiX; ++col) {
      const long long at = srcX + col * sw / w;
      if (at >= s.Clip.left && at < s.Clip.right) out[col] = in[at];
    }
    drawn = true;
  }
  // MarkDirtyRect takes inclusive edges, hence the - 1.
  if (drawn)
    d.S->MarkDirtyRect(static_cast<int>(dx + loX), static_cast<int>(dy + loY), static_cast<int>(dx + hiX - 1),
                       static_cast<int>(dy + hiY - 1));
  return true;
}
