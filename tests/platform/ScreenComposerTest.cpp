// The screen kept composed between frames (the headless host and the CPU presenter use
// it): after every update it must equal a composition from scratch, although it
// recomposes only the dirty part, and its colours must follow every palette change.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/backend/Compose.h"

namespace {

struct Layers {
  Surface desktop{120, 90, 0}, window{120, 90, 0}, dialog{50, 40, 7};
  HardwarePalette palette;
  Scene scene;
  Layers() {
    for (int i = 0; i < 256; ++i)
      palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i), 3, 0};
    scene.width = 120;
    scene.height = 90;
    scene.palette = &palette;
    scene.layers = {SceneLayer{&desktop, 0, 0, 1}, SceneLayer{&window, 0, 0, 2}, SceneLayer{&dialog, 90, 70, 3}};
  }
  std::vector<std::uint8_t> FromScratch() const {
    std::vector<std::uint8_t> out;
    ComposeIndices(scene, out);
    return out;
  }
  std::uint32_t Colour(std::uint8_t index) const {
    const PALETTEENTRY& e = palette.Entries[index];
    return 0xFF000000u | (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
  }
};

void Fill(Surface& s, RECT r, std::uint8_t index) {
  for (int y = r.top; y < r.bottom; ++y) std::memset(s.Row(y) + r.left, index, static_cast<std::size_t>(r.Width()));
  s.MarkDirtyRect(r.left, r.top, r.right - 1, r.bottom - 1);
}

TEST(ScreenComposer, RecomposesOnlyTheDirtyPartOfTheTopLayerThere) {
  Layers l;
  ScreenComposer c;
  EXPECT_EQ(c.Update(l.scene), (RECT{0, 0, 120, 90}));  // the first frame is all new
  EXPECT_FALSE(l.window.IsDirty());                      // dirty rectangles are taken
  Fill(l.window, RECT{10, 20, 30, 25}, 40);
  EXPECT_EQ(c.Update(l.scene), (RECT{10, 20, 30, 25}));
  EXPECT_EQ(c.Indices(), l.FromScratch());
  EXPECT_EQ(c.Update(l.scene), (RECT{}));  // nothing changed: nothing recomposed
  // A pixel changed without being marked is not picked up: proof that only dirty parts
  // are recomposed (every drawing operation marks what it changes).
  l.window.Row(60)[60] = 99;
  Fill(l.window, RECT{0, 0, 2, 2}, 41);
  c.Update(l.scene);
  EXPECT_EQ(c.Indices()[60 * 120 + 60], 0);
  // Dirt on a covered layer recomposes its place, and the layer above still shows there.
  Fill(l.desktop, RECT{85, 65, 100, 80}, 200);
  EXPECT_EQ(c.Update(l.scene), (RECT{85, 65, 100, 80}));
  EXPECT_EQ(c.Indices()[75 * 120 + 95], 7);  // the dialog
  EXPECT_EQ(c.Indices()[66 * 120 + 86], 0);  // the window, not the desktop below it
}

TEST(ScreenComposer, StaysEqualToAFreshCompositionThroughDrawingMovingAndRestacking) {
  Layers l;
  ScreenComposer c;
  std::mt19937 random(11);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Surface* surfaces[3] = {&l.desktop, &l.window, &l.dialog};
  for (int step = 0; step < 300; ++step) {
    switch (pick(8)) {
      case 0:  // the dialog moves, partly off the screen at times
        l.scene.layers[2].x = pick(160) - 20;
        l.scene.layers[2].y = pick(120) - 20;
        break;
      case 1:  // restacking
        std::swap(l.scene.layers[1], l.scene.layers[2]);
        break;
      case 2:  // a layer hidden or shown again
        if (l.scene.layers.size() == 3) l.scene.layers.pop_back();
        else l.scene.layers.push_back(SceneLayer{&l.dialog, 5, 5, 3});
        break;
      default: {
        Surface& s = *surfaces[pick(3)];
        int x = pick(s.Width), y = pick(s.Height);
        Fill(s, RECT{x, y, x + 1 + pick(s.Width - x), y + 1 + pick(s.Height - y)}, static_cast<std::uint8_t>(pick(256)));
      }
    }
    c.Update(l.scene);
    ASSERT_EQ(c.Indices(), l.FromScratch()) << "after step " << step;
  }
}

TEST(ColourScreen, ColoursFollowDrawingAndEveryPaletteChange) {
  Layers l;
  ColourScreen screen;
  std::mt19937 random(5);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  screen.Update(l.scene, l.palette);
  for (int step = 0; step < 200; ++step) {
    if (pick(2)) {
      Surface& s = pick(2) ? l.window : l.dialog;
      int x = pick(s.Width), y = pick(s.Height);
      Fill(s, RECT{x, y, x + 1 + pick(s.Width - x), y + 1 + pick(s.Height - y)}, static_cast<std::uint8_t>(pick(12)));
    }
    if (pick(2)) {  // entries change, sometimes entry 0 as well
      int first = pick(3) ? 1 + pick(10) : 0;
      for (int i = first; i < first + 1 + pick(6); ++i) l.palette.Entries[i].peBlue ^= static_cast<std::uint8_t>(1 + pick(200));
      ++l.palette.Version;
    }
    screen.Update(l.scene, l.palette);
    const std::vector<std::uint8_t> truth = l.FromScratch();
    for (std::size_t i = 0; i < truth.size(); ++i)
      ASSERT_EQ(screen.Colours()[i], l.Colour(truth[i])) << "pixel " << i << " after step " << step;
  }
}

TEST(ColourScreen, APaletteChangeReportsOnlyWhereAMovedEntryShows) {
  Layers l;
  ColourScreen screen;
  Fill(l.window, RECT{30, 40, 35, 42}, 20);
  screen.Update(l.scene, l.palette);
  l.palette.Entries[20] = PALETTEENTRY{1, 2, 3, 0};
  l.palette.Entries[150] = PALETTEENTRY{4, 5, 6, 0};  // not on the screen
  ++l.palette.Version;
  EXPECT_EQ(screen.Update(l.scene, l.palette), (RECT{30, 40, 35, 42}));
  EXPECT_EQ(screen.Colours()[41 * 120 + 31], 0xFF010203u);
  l.palette.Entries[150] = PALETTEENTRY{7, 7, 7, 0};
  ++l.palette.Version;
  EXPECT_EQ(screen.Update(l.scene, l.palette), (RECT{}));  // nothing shown changed colour
  screen.Invalidate();
  EXPECT_EQ(screen.Update(l.scene, l.palette), (RECT{0, 0, 120, 90}));
}

}  // namespace
