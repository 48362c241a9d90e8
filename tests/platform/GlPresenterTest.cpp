// The GL presenter's uploads: which runs a surface's dirty tiles become, and that what it
// draws after frames of changed tiles is exactly a fresh composition of the scene, through
// the mapped upload ring and straight from the surfaces. The drawing tests need a GL
// context and run when QUORBS_TEST_GL is set, as tests/e2e/gl_upload.sh does under Xvfb
// (the unit suite leaves them out: the GL driver's own allocations would fail the
// sanitizer build's leak check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "platform/backend/sdl/GlUpload.h"
#include "platform/backend/sdl/OffscreenGl.h"
#include "tests/platform/SceneFixture.h"

namespace {

constexpr int TW = Surface::TileWidth, TH = Surface::TileHeight;

TEST(DirtyRuns, TileRowsWithTheSameSpanBecomeOneRun) {
  struct Case {
    const char* what;
    std::vector<RECT> marked;  // pixel rectangles marked dirty on a 200 x 60 surface
    std::vector<UploadRun> runs;
  };
  const std::vector<Case> cases = {
      {"nothing marked", {}, {}},
      {"one pixel: its tile", {{70, 9, 71, 10}}, {{64, 8, 64, 8}}},
      {"a block of tiles: one run", {{10, 3, 130, 30}}, {{0, 0, 192, 32}}},
      {"rows of different spans stay apart", {{0, 0, 10, 8}, {0, 8, 70, 16}}, {{0, 0, 64, 8}, {0, 8, 128, 8}}},
      {"a clean row between breaks the run", {{0, 0, 10, 8}, {0, 16, 10, 24}}, {{0, 0, 64, 8}, {0, 16, 64, 8}}},
      {"the span covers the clean tiles between", {{0, 0, 1, 1}, {150, 0, 151, 1}}, {{0, 0, 192, 8}}},
      {"clipped at the right and bottom edges", {{190, 50, 200, 60}}, {{128, 48, 72, 12}}},
      {"same span again below a different one",
       {{0, 0, 1, 16}, {0, 16, 100, 24}, {0, 24, 1, 40}},
       {{0, 0, 64, 16}, {0, 16, 128, 8}, {0, 24, 64, 16}}},
  };
  for (const Case& c : cases) {
    Surface s(200, 60, 0);
    s.ClearDirty();
    for (const RECT& r : c.marked) s.MarkDirtyRect(r.left, r.top, r.right - 1, r.bottom - 1);
    std::vector<UploadRun> runs;
    AppendDirtyRuns(s, runs);
    EXPECT_EQ(runs, c.runs) << c.what;
  }
}

TEST(DirtyRuns, AWholeScreenIsCutIntoRunsOfBoundedSize) {
  Surface s(3840, 2160, 0);
  s.MarkAllDirty();
  std::vector<UploadRun> runs;
  AppendDirtyRuns(s, runs);
  ASSERT_GT(runs.size(), 1u);
  int nextY = 0;
  for (const UploadRun& r : runs) {
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.w, 3840);
    EXPECT_EQ(r.y, nextY);
    EXPECT_LE(static_cast<std::size_t>(r.w) * r.h, MaxRunBytes);
    if (r.y + r.h < 2160) {
      EXPECT_GT(static_cast<std::size_t>(r.w) * (r.h + TH), MaxRunBytes) << "a run that could have taken one more row";
    }
    nextY = r.y + r.h;
  }
  EXPECT_EQ(nextY, 2160);
}

// What the presenter drew (or, `onWindow`, what the window shows) against the scene
// composed from scratch.
void ExpectShowsScene(OffscreenGl& gl, Layers& layers, const char* when, bool onWindow = false) {
  const std::vector<std::uint32_t> shown = gl.ReadPixels(onWindow);
  const std::vector<std::uint8_t> indices = layers.FromScratch();
  ASSERT_EQ(shown.size(), indices.size()) << when;
  int wrong = 0, firstX = -1, firstY = -1;
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] != layers.Colour(indices[i]) && wrong++ == 0) {
      firstX = static_cast<int>(i % layers.scene.width);
      firstY = static_cast<int>(i / layers.scene.width);
    }
  EXPECT_EQ(wrong, 0) << when << ": first wrong pixel at (" << firstX << ", " << firstY << "): " << std::hex
                       << (firstX < 0 ? 0 : shown[firstY * layers.scene.width + firstX]) << " for "
                       << (firstX < 0 ? 0 : layers.Colour(indices[firstY * layers.scene.width + firstX]));
}

// An upload path, and whether the frames are checked on the window (presented: only the
// changed part is copied there) or in the drawn back buffer (which then keeps the frame).
struct GlCase {
  GlUploadPath path;
  bool onWindow;
};
class GlScreen : public ::testing::TestWithParam<GlCase> {};

TEST_P(GlScreen, ShowsExactlyAFreshCompositionAfterChangedTiles) {
  if (!std::getenv("QUORBS_TEST_GL")) GTEST_SKIP() << "needs QUORBS_TEST_GL (tests/e2e/gl_upload.sh)";
  const auto [path, onWindow] = GetParam();
  Layers layers;
  auto gl = OffscreenGl::Create(layers.scene.width, layers.scene.height, path);
  ASSERT_TRUE(gl) << "no OpenGL 3.3 core context";
  ASSERT_EQ(gl->UploadsMapped(), path == GlUploadPath::Mapped) << "the context has no buffer storage";
  ASSERT_EQ(gl->SharesMemory(), path == GlUploadPath::Shared) << "the context cannot read client memory";
  ASSERT_TRUE(gl->CopiesChanged()) << "no GLX_MESA_copy_sub_buffer";
  if (onWindow) gl->Show();
  auto frame = [&](const char* what) {
    if (onWindow)
      gl->Present(layers.scene);
    else
      gl->DrawAndFinish(layers.scene);
    ExpectShowsScene(*gl, layers, what, onWindow);
  };
  Fill(layers.desktop, {0, 0, 120, 90}, 5);
  Fill(layers.window, {0, 0, 120, 90}, 0);
  Fill(layers.window, {3, 4, 100, 30}, 9);
  Fill(layers.dialog, {0, 0, 50, 40}, 7);
  frame("first frame");

  struct Step {
    const char* what;
    std::function<void(Layers&)> change;
  };
  const std::vector<Step> steps = {
      {"a few tiles of the window",
       [](Layers& l) {
         Fill(l.window, {60, 10, 70, 50}, 20);
       }},
      {"tiles in two layers",
       [](Layers& l) {
         Fill(l.window, {0, 80, 5, 90}, 21);
         Fill(l.dialog, {10, 5, 45, 12}, 22);  // partly off the screen
       }},
      {"one pixel: one tile", [](Layers& l) { Fill(l.window, {TW + 1, TH + 1, TW + 2, TH + 2}, 24); }},
      {"the screen's last row and column",
       [](Layers& l) {
         Fill(l.window, {119, 0, 120, 90}, 25);
         Fill(l.window, {0, 89, 120, 90}, 26);
       }},
      {"the palette alone", [](Layers& l) { l.palette.Entries[9].peRed ^= 0x55, ++l.palette.Version; }},
      {"the palette and a tile", [](Layers& l) {
         l.palette.Entries[24].peGreen ^= 0x33, ++l.palette.Version;
         Fill(l.window, {30, 60, 31, 61}, 27);
       }},
      {"the dialog moves", [](Layers& l) { l.scene.layers[2].x = 80, l.scene.layers[2].y = 60; }},
      {"the window shrinks", [](Layers& l) {
         l.window.Resize(100, 70, 28);
         Fill(l.window, {99, 69, 100, 70}, 29);
       }},
      {"a tile of the shrunk window", [](Layers& l) { Fill(l.window, {50, 20, 52, 21}, 30); }},
      {"the window grows back", [](Layers& l) {
         l.window.Resize(120, 90, 0);
         Fill(l.window, {3, 4, 100, 30}, 31);
       }},
      {"nothing", [](Layers&) {}},
      {"every pixel of the window (the ring grows)",
       [](Layers& l) {
         for (int y = 0; y < 90; ++y)
           for (int x = 0; x < 120; ++x) l.window.Row(y)[x] = static_cast<std::uint8_t>(x * 3 + y);
         l.window.MarkAllDirty();
       }},
      {"the desktop under the window",
       [](Layers& l) {
         Fill(l.desktop, {0, 0, 120, 90}, 40);
       }},
      {"a hole in the window shows the desktop",
       [](Layers& l) {
         Fill(l.window, {TW - 4, TH, TW + 4, 3 * TH}, 0);
       }},
  };
  for (const Step& step : steps) {
    step.change(layers);
    frame(step.what);
  }

  // More swapped frames than the ring has slots, each rewriting tiles a slot held before,
  // without waiting for the GPU in between: no upload may read another frame's bytes.
  for (int n = 0; n < 4 * GlUploadRing::Slots; ++n) {
    const int x = (n * 17) % 110, y = (n * 7) % 80;
    Fill(layers.window, {x, y, x + 10, y + 10}, static_cast<std::uint8_t>(100 + n));
    Fill(layers.window, {0, 40, 120, 48}, static_cast<std::uint8_t>(150 + n));
    gl->Present(layers.scene);
  }
  frame("after swapped frames");
}

INSTANTIATE_TEST_SUITE_P(UploadPaths, GlScreen,
                         ::testing::Values(GlCase{GlUploadPath::Mapped, false}, GlCase{GlUploadPath::Direct, false},
                                           GlCase{GlUploadPath::Shared, false}, GlCase{GlUploadPath::Mapped, true},
                                           GlCase{GlUploadPath::Direct, true}, GlCase{GlUploadPath::Shared, true}),
                         [](const ::testing::TestParamInfo<GlCase>& p) {
                           const char* path = p.param.path == GlUploadPath::Mapped   ? "Mapped"
                                              : p.param.path == GlUploadPath::Direct ? "Direct"
                                                                                     : "Shared";
                           return std::string(path) + (p.param.onWindow ? "OnWindow" : "Drawn");
                         });

}  // namespace
