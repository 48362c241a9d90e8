// The main window's cursors: "my_curs_1", a small cross of eight pixels that invert what
// lies beneath, and "my_curs_2", fully transparent, which hides the pointer. Both 32 x 32
// with the hot spot at (16, 14).
#include "resources/Catalog.h"

namespace {

CursorData TransparentCursor() {
  CursorData c{.Width = 32, .Height = 32, .HotX = 16, .HotY = 14};
  c.AndMask.assign(static_cast<std::size_t>(c.RowBytes() * c.Height), 0xFF);
  c.XorMask.assign(c.AndMask.size(), 0x00);
  return c;
}

void Invert(CursorData& c, int x, int y) {
  // AND 1 keeps the screen, XOR 1 then flips it.
  c.XorMask[static_cast<std::size_t>(y * c.RowBytes() + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
}

CursorData DotCursor() {
  CursorData c = TransparentCursor();
  const int dots[][2] = {{15, 15}, {16, 15}, {15, 16}, {16, 16}, {13, 13}, {18, 13}, {13, 18}, {18, 18}};
  for (const auto& d : dots) Invert(c, d[0], d[1]);
  return c;
}

}  // namespace

const CursorData& DotCursorData() {
  static const CursorData c = DotCursor();
  return c;
}

const CursorData& HiddenCursorData() {
  static const CursorData c = TransparentCursor();
  return c;
}
