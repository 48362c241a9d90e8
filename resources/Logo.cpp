// Bitmap 1800: the 74 x 40 logo beside the settings dialog's OK button. The short name
// "Quorbs" in our own lettering, yellow with a dark red shadow, between bands of colour
// that narrow towards it like a trail of rings. At a UI scale above 1 it is drawn anew at
// that size: lines and bands as thick as the scale, the letters enlarged with smoothed
// diagonals (platform/res/PixelArtScale.h), so they do not turn into blocks.
#include <map>

#include "platform/res/PixelArtScale.h"
#include "resources/Art.h"
#include "resources/Catalog.h"

namespace {

constexpr int LogoWidth = 74, LogoHeight = 40;

// Letters 5 x 8, drawn at twice the size.
struct Letter {
  const char* Rows[8];
};
constexpr Letter Q{{".###.", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}};
constexpr Letter U{{".....", ".....", "#...#", "#...#", "#...#", "#...#", "#..##", ".##.#"}};
constexpr Letter O{{".....", ".....", ".###.", "#...#", "#...#", "#...#", "#...#", ".###."}};
constexpr Letter R{{".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", "#...."}};
constexpr Letter B{{"#....", "#....", "#.##.", "##..#", "#...#", "#...#", "##..#", "#.##."}};
constexpr Letter S{{".....", ".....", ".####", "#....", ".###.", "....#", "....#", "####."}};

// Draws in logo pixels: each is scale x scale pixels of the picture.
struct Canvas {
  Picture& P;
  int Scale;

  void Set(int x, int y, std::uint8_t colour) {
    for (int dy = 0; dy < Scale; ++dy)
      for (int dx = 0; dx < Scale; ++dx) SetPixel(x * Scale + dx, y * Scale + dy, colour);
  }
  void SetPixel(int x, int y, std::uint8_t colour) {
    if (x >= 0 && x < P.Width && y >= 0 && y < P.Height) P.Pixels[static_cast<std::size_t>(y * P.Width + x)] = colour;
  }
};

PixelGrid MaskOf(const Letter& l) {
  PixelGrid m{5, 8, std::vector<int>(40, 0), 0};
  for (int row = 0; row < 8; ++row)
    for (int col = 0; col < 5; ++col) m.Cells[static_cast<std::size_t>(row * 5 + col)] = l.Rows[row][col] == '#';
  return m;
}

// A letter at twice its grid size (in logo pixels), top-left at (left, top).
void DrawLetter(Canvas& c, const Letter& l, int left, int top, std::uint8_t colour) {
  const int factor = 2 * c.Scale;  // picture pixels per letter cell
  // At scale 1 plain doubling: the cells are too few pixels for smoothing to help.
  const PixelGrid big = c.Scale == 1 ? MaskOf(l) : ScalePixelArt(MaskOf(l), factor);
  const int step = c.Scale == 1 ? 2 : 1;
  for (int y = 0; y < big.Height; ++y)
    for (int x = 0; x < big.Width; ++x)
      if (big.At(x, y) != 0)
        for (int dy = 0; dy < step; ++dy)
          for (int dx = 0; dx < step; ++dx)
            c.SetPixel(left * c.Scale + x * step + dx, top * c.Scale + y * step + dy, colour);
}

void Band(Canvas& c, int y, int inset, std::uint8_t colour) {
  for (int x = inset; x < LogoWidth - inset; ++x) c.Set(x, y, colour);
}

Picture MakeLogo(int scale) {
  Picture p{LogoWidth * scale, LogoHeight * scale,
            std::vector<std::uint8_t>(static_cast<std::size_t>(LogoWidth * LogoHeight * scale * scale), Colour::Black)};
  Canvas c{p, scale};
  for (int x = 0; x < LogoWidth; ++x) {
    c.Set(x, 0, Colour::DarkGrey);
    c.Set(x, LogoHeight - 1, Colour::DarkGrey);
  }
  for (int y = 0; y < LogoHeight; ++y) {
    c.Set(0, y, Colour::DarkGrey);
    c.Set(LogoWidth - 1, y, Colour::DarkGrey);
  }

  Band(c, 3, 4, Colour::Red);
  Band(c, 4, 4, Colour::Red);
  Band(c, 6, 9, Colour::Yellow);
  Band(c, 8, 14, Colour::Green);
  Band(c, 31, 14, Colour::Cyan);
  Band(c, 33, 9, Colour::Blue);
  Band(c, 35, 4, Colour::Magenta);
  Band(c, 36, 4, Colour::Magenta);

  const Letter* word[] = {&Q, &U, &O, &R, &B, &S};
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < 6; ++i) {
      int left = 4 + 11 * i, top = 12;
      if (pass == 0)
        DrawLetter(c, *word[i], left + 1, top + 1, Colour::DarkRed);  // shadow
      else
        DrawLetter(c, *word[i], left, top, Colour::Yellow);
    }
  return p;
}

}  // namespace

const Picture& LogoBitmap() {
  static const Picture logo = MakeLogo(1);
  return logo;
}

const Picture& LogoBitmapAt(int scale) {
  if (scale <= 1) return LogoBitmap();
  static std::map<int, Picture> drawn;  // kept for the life of the process
  auto it = drawn.find(scale);
  if (it == drawn.end()) it = drawn.emplace(scale, MakeLogo(scale)).first;
  return it->second;
}
