// What of the screen the GL presenter redraws and copies: the changed runs of the layers
// that show, on the screen; everything when the layout changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/backend/sdl/GlDamage.h"
#include "tests/platform/SceneFixture.h"

namespace {

// Each case starts from a fresh scene and compares the second Take with the first. True means the
// rectangles are enough to update the screen; false means everything must be redrawn, and then the
// rectangles are not checked. Dirty tiles set the granularity: a pixel at x = TW + 1 marks the
// tile from TW to 2 * TW, which the screen's edge cuts to 120.
TEST(ScreenDamage, TheChangedRunsOfTheLayersThatShowElseAll) {
  constexpr int TW = Surface::TileWidth, TH = Surface::TileHeight;
  struct Case {
    const char* what;
    std::function<void(Layers&)> change;
    bool partial;
    std::vector<RECT> rects;
  };
  // The fixture: a 120 x 90 screen, the desktop under a full-screen window, a 50 x 40
  // dialog at (90, 70), partly off the screen.
  const std::vector<Case> cases = {
      {"nothing", [](Layers&) {}, true, {}},
      {"one pixel: its tile", [](Layers& l) { Fill(l.window, {TW + 1, 1, TW + 2, 2}, 3); }, true,
       {{TW, 0, 120, TH}}},
      {"the screen's last row and column: clipped to the screen",
       [](Layers& l) { Fill(l.window, {119, 89, 120, 90}, 3); }, true, {{TW, 88, 120, 90}}},
      {"the dialog, moved onto the screen and clipped to it",
       [](Layers& l) { Fill(l.dialog, {0, 0, 50, 1}, 3); }, true, {{90, 70, 120, 78}}},
      {"the desktop under the window does not show", [](Layers& l) { Fill(l.desktop, {0, 0, 10, 10}, 3); }, true,
       {}},
      {"more rectangles than copies: their box",
       [](Layers& l) {
         // Every other tile row is touched, so the five runs cannot join. The last starts at 8 *
         // TH, which makes the box end at 9 * TH.
         for (int row = 0; row < 5; ++row) Fill(l.window, {row * 2, row * 2 * TH, row * 2 + 1, row * 2 * TH + 1}, 3);
       },
       true, {{0, 0, TW, 9 * TH}}},
      {"a layer moved", [](Layers& l) { l.scene.layers[2].x -= 1; }, false, {}},
      {"a layer resized", [](Layers& l) { l.dialog.Resize(40, 40); }, false, {}},
      {"a layer gone", [](Layers& l) { l.scene.layers.pop_back(); }, false, {}},
  };
  for (const Case& c : cases) {
    Layers layers;
    ScreenDamage damage;
    std::vector<RECT> rects;
    EXPECT_FALSE(damage.Take(layers.scene, 120, 90, rects)) << c.what << ": the first frame is drawn whole";
    // Clearing the tiles leaves only the case's own change to be found by the next Take. The scene
    // holds its surfaces as const, hence the cast.
    for (const SceneLayer& l : layers.scene.layers) const_cast<Surface*>(l.surface)->ClearDirty();
    c.change(layers);
    EXPECT_EQ(damage.Take(layers.scene, 120, 90, rects), c.partial) << c.what;
    if (c.partial) {
      EXPECT_EQ(rects, c.rects) << c.what;
    }
  }
}

// Take remembers the size it was last given: going from 120 to 100 wide forces one whole frame,
// and the next call at 100 is partial again. The layers stay the same throughout, so the size
// alone decides.
TEST(ScreenDamage, AResizedDrawableIsDrawnWhole) {
  Layers layers;
  ScreenDamage damage;
  std::vector<RECT> rects;
  damage.Take(layers.scene, 120, 90, rects);
  EXPECT_TRUE(damage.Take(layers.scene, 120, 90, rects));
  EXPECT_FALSE(damage.Take(layers.scene, 100, 90, rects));
  EXPECT_TRUE(damage.Take(layers.scene, 100, 90, rects));
}

}  // namespace
