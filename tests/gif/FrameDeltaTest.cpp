// What each GIF frame holds: a decoder that lays the frames over each other (as a
// browser does) shows exactly the colours of every screen, while a frame holds only the
// rectangle whose colours changed, and unchanged pixels turn transparent where that
// makes fewer runs.
#include <gtest/gtest.h>

#include <vector>

#include "gif/FrameDelta.h"

namespace {

constexpr int W = 8, H = 6;

TGifPalette Greys() {
  TGifPalette p;
  for (int k = 0; k < 256; ++k) p[k] = TGifColour{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k), 0};
  return p;
}

// A decoder's screen, and the frames laid over it.
class FrameDeltaTest : public ::testing::Test {
 protected:
  const TDeltaFrame& Show(const std::vector<std::uint8_t>& screen, const TGifPalette& palette) {
    const TDeltaFrame& f = delta_.Next(screen.data(), palette);
    EXPECT_EQ(f.Pixels.size(), static_cast<std::size_t>(f.Width) * f.Height);
    for (int y = 0; y < f.Height; ++y)
      for (int x = 0; x < f.Width; ++x) {
        const int v = f.Pixels[y * f.Width + x];
        if (v == f.Transparent) continue;
        EXPECT_TRUE(f.Used[v]) << "index " << v << " is drawn but its colour is not asked for";
        decoded_[(f.Top + y) * W + f.Left + x] = palette[v];
      }
    for (int i = 0; i < W * H; ++i) EXPECT_EQ(decoded_[i], palette[screen[i]]) << "pixel " << i;
    return f;
  }

  static void ExpectRect(const TDeltaFrame& f, int left, int top, int width, int height) {
    EXPECT_EQ(f.Left, left);
    EXPECT_EQ(f.Top, top);
    EXPECT_EQ(f.Width, width);
    EXPECT_EQ(f.Height, height);
  }

  TFrameDelta delta_{W, H};
  std::vector<TGifColour> decoded_ = std::vector<TGifColour>(W * H);
};

TEST_F(FrameDeltaTest, EachFrameHoldsOnlyTheRectangleWhoseColoursChanged) {
  TGifPalette palette = Greys();
  std::vector<std::uint8_t> screen(W * H, 0);
  screen[9] = 20;
  const TDeltaFrame& first = Show(screen, palette);
  ExpectRect(first, 0, 0, W, H);  // nothing was shown before
  EXPECT_EQ(first.Transparent, -1);

  const TDeltaFrame& same = Show(screen, palette);  // still holds its time: one clear pixel
  ExpectRect(same, 0, 0, 1, 1);
  EXPECT_EQ(same.Pixels[0], same.Transparent);

  screen[2 * W + 5] = 30;
  screen[4 * W + 3] = 40;
  ExpectRect(Show(screen, palette), 3, 2, 3, 3);

  // Another index of the same colour is no change; a moved palette entry is.
  palette[77] = palette[30];
  screen[2 * W + 5] = 77;
  ExpectRect(Show(screen, palette), 0, 0, 1, 1);
  palette[20] = TGifColour{1, 2, 3};
  ExpectRect(Show(screen, palette), 1, 1, 1, 1);
}

TEST_F(FrameDeltaTest, UnchangedPixelsTurnTransparentWhenThatMakesFewerRuns) {
  TGifPalette palette = Greys();
  std::vector<std::uint8_t> screen(W * H);
  for (int i = 0; i < W * H; ++i) screen[i] = static_cast<std::uint8_t>(i % 5 + 10);  // busy, like rings
  Show(screen, palette);
  screen[0] = 99;
  screen[W * H - 1] = 98;  // the whole screen is the rectangle, almost all of it unchanged
  const TDeltaFrame& busy = Show(screen, palette);
  ExpectRect(busy, 0, 0, W, H);
  ASSERT_GE(busy.Transparent, 0);
  int clear = 0;
  for (std::uint8_t v : busy.Pixels) clear += v == busy.Transparent;
  EXPECT_EQ(clear, W * H - 2);
  EXPECT_FALSE(busy.Used[10]);  // only the changed pixels' colours are needed

  // A black background with a few pixels rubbed out: their own black makes one long run.
  std::fill(screen.begin(), screen.end(), 0);
  Show(screen, palette);
  screen[3] = 50;
  Show(screen, palette);
  screen[3] = 0;
  screen[W * H - 3] = 50;
  const TDeltaFrame& rubbed = Show(screen, palette);
  EXPECT_EQ(rubbed.Transparent, -1);
  EXPECT_TRUE(rubbed.Used[0]);
}

TEST_F(FrameDeltaTest, AFrameThatNeedsAll256IndicesHasNoTransparentOne) {
  TGifPalette palette = Greys();
  std::vector<std::uint8_t> screen(16 * 16);
  TFrameDelta delta(16, 16);
  for (int i = 0; i < 256; ++i) screen[i] = static_cast<std::uint8_t>(i);
  delta.Next(screen.data(), palette);
  for (auto& c : palette) c.Blue = 9;  // every colour moves
  const TDeltaFrame& f = delta.Next(screen.data(), palette);
  EXPECT_EQ(f.Transparent, -1);
  EXPECT_EQ(f.Pixels, screen);
}

}  // namespace
