// Bitmap 1800: the 74 x 40 logo beside the settings dialog's OK button. The short name
// "Quorbs" in our own lettering, yellow with a dark red shadow, between bands of colour
// that narrow towards it like a trail of rings.
#include "resources/Art.h"
#include "resources/Catalog.h"

namespace {

constexpr int LogoWidth = 74, LogoHeight = 40;

// Letters 5 x 8, drawn at twice the size.
struct Letter { const char* Rows[8]; };
constexpr Letter Q{{".###.", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}};
constexpr Letter U{{".....", ".....", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#"}};
constexpr Letter O{{".....", ".....", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."}};
constexpr Letter R{{".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", "#...."}};
constexpr Letter B{{"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "##..#", "#.##."}};
constexpr Letter S{{".....", ".....", ".####", "#....", ".###.", "....#", "....#", "####."}};

void Set(Picture& p, int x, int y, std::uint8_t colour) {
  if (x >= 0 && x < p.Width && y >= 0 && y < p.Height)
    p.Pixels[static_cast<std::size_t>(y * p.Width + x)] = colour;
}

void DrawLetter(Picture& p, const Letter& l, int left, int top, std::uint8_t colour) {
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col)
      if (l.Rows[row][col] == '#')
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) Set(p, left + 2 * col + dx, top + 2 * row + dy, colour);
}

void Band(Picture& p, int y, int inset, std::uint8_t colour) {
  for (int x = inset; x < LogoWidth - inset; ++x) Set(p, x, y, colour);
}

Picture MakeLogo() {
  Picture p{LogoWidth, LogoHeight, std::vector<std::uint8_t>(LogoWidth * LogoHeight, Colour::Black)};
  for (int x = 0; x < LogoWidth; ++x) {
    Set(p, x, 0, Colour::DarkGrey);
    Set(p, x, LogoHeight - 1, Colour::DarkGrey);
  }
  for (int y = 0; y < LogoHeight; ++y) {
    Set(p, 0, y, Colour::DarkGrey);
    Set(p, LogoWidth - 1, y, Colour::DarkGrey);
  }

  Band(p, 3, 4, Colour::Red);      Band(p, 4, 4, Colour::Red);
  Band(p, 6, 9, Colour::Yellow);
  Band(p, 8, 14, Colour::Green);
  Band(p, 31, 14, Colour::Cyan);
  Band(p, 33, 9, Colour::Blue);
  Band(p, 35, 4, Colour::Magenta); Band(p, 36, 4, Colour::Magenta);

  const Letter* word[] = {&Q, &U, &O, &R, &B, &S};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 6; ++i) {
      int left = 4 + 11 * i, top = 12;
      if (pass == 0) DrawLetter(p, *word[i], left + 1, top + 1, Colour::DarkRed);  // shadow
      else DrawLetter(p, *word[i], left, top, Colour::Yellow);
    }
  return p;
}

}  // namespace

const Picture& LogoBitmap() {
  static const Picture logo = MakeLogo();
  return logo;
}
