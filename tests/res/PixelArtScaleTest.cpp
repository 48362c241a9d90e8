// Enlarging pixel art with smoothed diagonals, and the settings dialog's logo drawn so.
#include "platform/res/PixelArtScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "resources/Art.h"

namespace {

PixelGrid MaskFrom(const std::vector<std::string>& rows) {
  PixelGrid m{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}, 0};
  for (const auto& r : rows)
    for (char c : r) m.Cells.push_back(c == '#');
  return m;
}

PixelGrid Plain(const PixelGrid& m, int f) {
  PixelGrid out{m.Width * f, m.Height * f, {}, m.Outside};
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) out.Cells.push_back(m.At(x / f, y / f));
  return out;
}

int Count(const PixelGrid& m) {
  int n = 0;
  for (int b : m.Cells) n += b != 0;
  return n;
}

TEST(PixelArtScale, StraightEdgesStayDiagonalsAreSmoothed) {
  const PixelGrid dot = MaskFrom({"...", ".#.", "..."});
  const PixelGrid block = MaskFrom({"....", ".##.", ".##.", "...."});
  const PixelGrid bar = MaskFrom({"#####"});
  const PixelGrid diagonal = MaskFrom({"#...", ".#..", "..#.", "...#"});
  struct Case {
    const PixelGrid* mask;
    int factor;
    int cornersCut;
  } cases[] = {
      {&dot, 1, 0},   {&dot, 2, 0},  {&dot, 3, 0},
      {&dot, 4, 4},   {&dot, 6, 12},  // from 4x on, a dot is a block of blocks: rounded too
      {&bar, 2, 0},   {&bar, 3, 0},  {&block, 1, 0},
      {&block, 2, 4},  // a 2 x 2 block's outer corners are rounded off, one pixel each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask->Width << "x" << c.mask->Height << " by " << c.factor);
    PixelGrid big = ScalePixelArt(*c.mask, c.factor);
    PixelGrid plain = Plain(*c.mask, c.factor);
    ASSERT_EQ(big.Width, plain.Width);
    ASSERT_EQ(big.Height, plain.Height);
    int cut = 0, added = 0;
    for (std::size_t i = 0; i < big.Cells.size(); ++i) {
      cut += plain.Cells[i] && !big.Cells[i];
      added += !plain.Cells[i] && big.Cells[i];
    }
    EXPECT_EQ(cut, c.cornersCut);
    EXPECT_EQ(added, 0);
  }
  // A one-pixel diagonal: every step of the staircase gains a pixel on each side at 2x,
  // and stays symmetric about the diagonal.
  PixelGrid twice = ScalePixelArt(diagonal, 2);
  EXPECT_EQ(Count(twice), 4 * 4 + 2 * 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(twice.At(x, y), twice.At(y, x)) << x << "," << y;
  EXPECT_GT(Count(ScalePixelArt(diagonal, 3)), Count(Plain(diagonal, 3)));
  // 5 x plain enlargement (no smoothing rule for 5) keeps the size right.
  EXPECT_EQ(ScalePixelArt(diagonal, 5).Cells, Plain(diagonal, 5).Cells);
}

// Colours and transparency of a masked picture: a two-colour staircase with a clear
// corner keeps its colours (no colour in between) and its clear corner.
TEST(PixelArtScale, MaskedPicturesKeepTheirColoursAndTransparency) {
  MaskedPicture p;
  p.Image = Picture{
      3, 3, {Colour::Red, Colour::Red, 0, Colour::Red, Colour::Blue, Colour::Blue, 0, Colour::Blue, Colour::Blue}};
  p.Transparent = {0, 0, 1, 0, 0, 0, 1, 0, 0};
  for (int f : {2, 3}) {
    SCOPED_TRACE(f);
    MaskedPicture big = ScaleMaskedPicture(p, f);
    ASSERT_EQ(big.Image.Width, 3 * f);
    ASSERT_EQ(big.Transparent.size(), static_cast<std::size_t>(9 * f * f));
    EXPECT_TRUE(big.IsTransparent(3 * f - 1, 0));  // the clear corner
    EXPECT_FALSE(big.IsTransparent(3 * f / 2, 3 * f / 2));
    EXPECT_EQ(big.Image.At(3 * f / 2, 3 * f / 2), Colour::Blue);
    for (int y = 0; y < 3 * f; ++y)
      for (int x = 0; x < 3 * f; ++x) {
        if (big.IsTransparent(x, y)) continue;
        EXPECT_TRUE(big.Image.At(x, y) == Colour::Red || big.Image.At(x, y) == Colour::Blue) << x << "," << y;
      }
  }
  // The staircase between red and blue is smoothed: not just blocks.
  MaskedPicture twice = ScaleMaskedPicture(p, 2);
  int differs = 0;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool clear = p.IsTransparent(x / 2, y / 2);
      differs += twice.IsTransparent(x, y) != clear || (!clear && twice.Image.At(x, y) != p.Image.At(x / 2, y / 2));
    }
  EXPECT_GT(differs, 0);
}

TEST(PixelArtScale, TheLogoIsDrawnForEachScaleWithItsBandsAndFrameAsEnlarged) {
  const Picture* logo = FindBitmap(1800);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(FindBitmapAtScale(1800, 1), nullptr);  // scale 1 is the bitmap itself
  EXPECT_EQ(FindBitmapAtScale(1700, 2), nullptr);  // no such bitmap
  for (int scale : {2, 3, 4}) {
    SCOPED_TRACE(scale);
    const Picture* big = FindBitmapAtScale(1800, scale);
    ASSERT_NE(big, nullptr);
    ASSERT_EQ(big->Width, 74 * scale);
    ASSERT_EQ(big->Height, 40 * scale);
    int changed = 0, plainYellow = 0, drawnYellow = 0;
    for (int y = 0; y < big->Height; ++y)
      for (int x = 0; x < big->Width; ++x) {
        const std::uint8_t plain = logo->At(x / scale, y / scale), drawn = big->At(x, y);
        const bool letters = y >= 12 * scale && y < 29 * scale && x >= 4 * scale && x < 70 * scale;
        if (!letters) {
          ASSERT_EQ(drawn, plain) << x << "," << y;  // frame and bands: whole-pixel enlargement
          continue;
        }
        EXPECT_TRUE(drawn == Colour::Black || drawn == Colour::Yellow || drawn == Colour::DarkRed) << x << "," << y;
        plainYellow += plain == Colour::Yellow;
        drawnYellow += drawn == Colour::Yellow;
        changed += drawn != plain;
      }
    EXPECT_GT(changed, 0);                                    // the letters' corners and diagonals are smoothed...
    EXPECT_NEAR(drawnYellow, plainYellow, plainYellow / 10);  // ...and they are the same letters
  }
}

}  // namespace
