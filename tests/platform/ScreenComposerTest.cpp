// The screen kept composed between frames (the headless host and the CPU presenter use
// it): after every update it must equal a composition from scratch, although it
// recomposes only the dirty part.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/backend/Compose.h"
#include "tests/platform/SceneFixture.h"

namespace {

TEST(ScreenComposer, RecomposesOnlyTheDirtyPartOfTheTopLayerThere) {
  Layers l;
  ScreenComposer c;
  EXPECT_EQ(c.Update(l.scene), (RECT{0, 0, 120, 90}));  // the first frame is all new
  EXPECT_FALSE(l.window.IsDirty());                     // dirty rectangles are taken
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
        if (l.scene.layers.size() == 3)
          l.scene.layers.pop_back();
        else
          l.scene.layers.push_back(SceneLayer{&l.dialog, 5, 5, 3});
        break;
      default: {
        Surface& s = *surfaces[pick(3)];
        int x = pick(s.Width), y = pick(s.Height);
        Fill(s, RECT{x, y, x + 1 + pick(s.Width - x), y + 1 + pick(s.Height - y)},
             static_cast<std::uint8_t>(pick(256)));
      }
    }
    c.Update(l.scene);
    ASSERT_EQ(c.Indices(), l.FromScratch()) << "after step " << step;
  }
}

}  // namespace
