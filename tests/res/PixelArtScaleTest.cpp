// Enlarging pixel art with smoothed diagonals, and the settings dialog's logo drawn so.
#include "resources/PixelArtScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/res/Resources.h"
#include "resources/Art.h"

namespace {

PixelMask MaskFrom(const std::vector<std::string>& rows) {
  PixelMask m{static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const auto& r : rows)
    for (char c : r) m.Bits.push_back(c == '#');
  return m;
}

PixelMask Plain(const PixelMask& m, int f) {
  PixelMask out{m.Width * f, m.Height * f, {}};
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) out.Bits.push_back(m.At(x / f, y / f));
  return out;
}

int Count(const PixelMask& m) {
  int n = 0;
  for (bool b : m.Bits) n += b;
  return n;
}

TEST(PixelArtScale, StraightEdgesStayDiagonalsAreSmoothed) {
  const PixelMask dot = MaskFrom({"...", ".#.", "..."});
  const PixelMask block = MaskFrom({"....", ".##.", ".##.", "...."});
  const PixelMask bar = MaskFrom({"#####"});
  const PixelMask diagonal = MaskFrom({"#...", ".#..", "..#.", "...#"});
  struct Case { const PixelMask* mask; int factor; int cornersCut; } cases[] = {
      {&dot, 1, 0}, {&dot, 2, 0}, {&dot, 3, 0},
      {&dot, 4, 4}, {&dot, 6, 12},  // from 4x on, a dot is a block of blocks: rounded too
      {&bar, 2, 0}, {&bar, 3, 0}, {&block, 1, 0},
      {&block, 2, 4},  // a 2 x 2 block's outer corners are rounded off, one pixel each
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mask->Width << "x" << c.mask->Height << " by " << c.factor);
    PixelMask big = ScalePixelArt(*c.mask, c.factor);
    PixelMask plain = Plain(*c.mask, c.factor);
    ASSERT_EQ(big.Width, plain.Width);
    ASSERT_EQ(big.Height, plain.Height);
    int cut = 0, added = 0;
    for (std::size_t i = 0; i < big.Bits.size(); ++i) {
      cut += plain.Bits[i] && !big.Bits[i];
      added += !plain.Bits[i] && big.Bits[i];
    }
    EXPECT_EQ(cut, c.cornersCut);
    EXPECT_EQ(added, 0);
  }
  // A one-pixel diagonal: every step of the staircase gains a pixel on each side at 2x,
  // and stays symmetric about the diagonal.
  PixelMask twice = ScalePixelArt(diagonal, 2);
  EXPECT_EQ(Count(twice), 4 * 4 + 2 * 3);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(twice.At(x, y), twice.At(y, x)) << x << "," << y;
  EXPECT_GT(Count(ScalePixelArt(diagonal, 3)), Count(Plain(diagonal, 3)));
  // 5 x plain enlargement (no smoothing rule for 5) keeps the size right.
  EXPECT_EQ(ScalePixelArt(diagonal, 5).Bits, Plain(diagonal, 5).Bits);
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
        EXPECT_TRUE(drawn == Colour::Black || drawn == Colour::Yellow || drawn == Colour::DarkRed)
            << x << "," << y;
        plainYellow += plain == Colour::Yellow;
        drawnYellow += drawn == Colour::Yellow;
        changed += drawn != plain;
      }
    EXPECT_GT(changed, 0);  // the letters' corners and diagonals are smoothed...
    EXPECT_NEAR(drawnYellow, plainYellow, plainYellow / 10);  // ...and they are the same letters
  }
}

}  // namespace
