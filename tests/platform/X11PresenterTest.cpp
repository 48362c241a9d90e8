// The X11 shared-memory presenter on a real X server: what the window shows (read back
// with XGetImage) equals the scene composed from scratch and looked up in the palette,
// after frames of drawing, a moving dialog, palette moves and a change of size, whether
// the frame is prepared before its present or not, and at a place in the window. Each
// run starts a private Xvfb of its own (which has MIT-SHM); where Xvfb is not installed
// the tests are skipped and say so.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "platform/backend/Compose.h"
#include "platform/backend/x11/ShmPresenter.h"
#include "tests/platform/SceneFixture.h"
#include "tests/support/PrivateXvfb.h"
// Last: Xlib's macros (None, Bool, Status) would change the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// A scene of one surface at the screen's corner, shown in `palette`.
Scene OneSurface(Surface& surface, HardwarePalette& palette) {
  Scene scene;
  scene.width = surface.Width;
  scene.height = surface.Height;
  scene.palette = &palette;
  scene.layers = {SceneLayer{&surface, 0, 0, 1}};
  return scene;
}

// Param: a shared pixmap (true) or a shared image (false).
class X11Presenter : public testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() { server_ = new PrivateXvfb("800x600x24"); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    // Where Xvfb is installed (make test installs it), a server that does not start is a
    // failure, not a reason to leave the presenter untested.
    if (!server_->Installed()) GTEST_SKIP() << server_->Why();
    ASSERT_TRUE(server_->Running()) << "no private X server for the X11 presenter: " << server_->Why();
    display_ = XOpenDisplay(server_->Name().c_str());
    ASSERT_NE(display_, nullptr) << "the private Xvfb " << server_->Name() << " takes no connection";
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 300, 200, 0, 0, 0);
    XMapWindow(display_, window_);
    XSync(display_, False);
    std::string why;
    presenter_ = ShmPresenter::Create(display_, window_, why, GetParam());
    if (!presenter_) GTEST_SKIP() << "no X11 presenter here: " << why;
    if (GetParam() && std::string(presenter_->Kind()) != "pixmap") GTEST_SKIP() << "no shared pixmaps here";
  }
  void TearDown() override {
    presenter_.reset();
    if (display_) XCloseDisplay(display_);
  }
  // What the window shows at (x, y) equals the scene's colour there, for every pixel.
  void ExpectShown(const Scene& scene, const HardwarePalette& palette, const char* when) {
    XSync(display_, False);
    XImage* image = XGetImage(display_, window_, 0, 0, static_cast<unsigned>(scene.width),
                              static_cast<unsigned>(scene.height), AllPlanes, ZPixmap);
    ASSERT_NE(image, nullptr);
    std::vector<std::uint8_t> truth;
    ComposeIndices(scene, truth);
    int wrong = 0;
    for (int y = 0; y < scene.height && wrong < 5; ++y)
      for (int x = 0; x < scene.width && wrong < 5; ++x) {
        const PALETTEENTRY& e = palette.Entries[truth[static_cast<std::size_t>(y) * scene.width + x]];
        const unsigned long want = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
        const unsigned long got = XGetPixel(image, x, y) & 0xFFFFFFu;
        if (got != want) {
          ++wrong;
          ADD_FAILURE() << when << ": pixel " << x << "," << y << " shows " << std::hex << got << ", not " << want;
        }
      }
    XDestroyImage(image);
  }

  static PrivateXvfb* server_;
  Display* display_ = nullptr;
  Window window_ = 0;
  std::unique_ptr<ShmPresenter> presenter_;
};

PrivateXvfb* X11Presenter::server_ = nullptr;

TEST_P(X11Presenter, ShowsWhatAFreshCompositionShowsFrameAfterFrame) {
  Surface desktop(300, 200, 0), window(300, 200, 0), dialog(90, 60, 7);
  HardwarePalette palette;
  for (int i = 0; i < 256; ++i)
    palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                      static_cast<std::uint8_t>(i * 5), 0};
  Scene scene;
  scene.width = 300;
  scene.height = 200;
  scene.palette = &palette;
  scene.layers = {SceneLayer{&desktop, 0, 0, 1}, SceneLayer{&window, 0, 0, 2}, SceneLayer{&dialog, 200, 130, 3}};
  presenter_->Present(scene);
  ExpectShown(scene, palette, "the first frame");
  std::mt19937 random(3);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int frame = 0; frame < 40; ++frame) {
    for (int i = 0; i < 60; ++i) {  // a diagonal's worth of scattered pixels
      const int x = pick(300), y = pick(200);
      Fill(window, RECT{x, y, x + 1, y + 1}, static_cast<std::uint8_t>(pick(4) ? 10 + pick(30) : 0));
    }
    if (frame % 3 == 0) {  // the colours move, as colour cycling moves them
      std::rotate(palette.Entries.begin() + 10, palette.Entries.begin() + 11, palette.Entries.begin() + 40);
      ++palette.Version;
    }
    if (frame % 10 == 5) {
      scene.layers.back().x = pick(260) - 20;
      scene.layers.back().y = pick(180) - 20;
    }
    if (frame % 2) presenter_->Prepare(scene);  // as a host that waits for the frame's time
    presenter_->Present(scene);
    ExpectShown(scene, palette, ("frame " + std::to_string(frame)).c_str());
    EXPECT_LE(presenter_->LastCounts().sent, 300 * 200);
    if (HasFailure()) return;
  }
  // The dialog closes: the window alone is the scene and is read straight; then it opens
  // again over it.
  const SceneLayer dialogLayer = scene.layers.back();
  scene.layers.pop_back();
  for (int frame = 0; frame < 6; ++frame) {
    for (int i = 0; i < 60; ++i) {
      const int x = pick(300), y = pick(200);
      Fill(window, RECT{x, y, x + 1 + pick(3), y + 1}, static_cast<std::uint8_t>(pick(4) ? 10 + pick(30) : 0));
    }
    std::rotate(palette.Entries.begin() + 10, palette.Entries.begin() + 11, palette.Entries.begin() + 40);
    ++palette.Version;
    if (frame % 2) presenter_->Prepare(scene);
    presenter_->Present(scene);
    ExpectShown(scene, palette, ("alone, frame " + std::to_string(frame)).c_str());
    if (HasFailure()) return;
  }
  scene.layers.push_back(dialogLayer);
  presenter_->Present(scene);
  ExpectShown(scene, palette, "the dialog back");
  // The screen (a resizable host) grows: a new buffer, everything shown again.
  XResizeWindow(display_, window_, 320, 210);
  Surface bigger(320, 210, 12);
  scene.width = 320;
  scene.height = 210;
  scene.layers = {SceneLayer{&bigger, 0, 0, 4}, SceneLayer{&dialog, 10, 10, 3}};
  presenter_->Present(scene);
  ExpectShown(scene, palette, "after growing");
}

TEST_P(X11Presenter, AFrameOfFewChangesSendsFewPixels) {
  Surface window(300, 200, 0);
  HardwarePalette palette;
  for (int i = 0; i < 256; ++i) palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), 0, 0, 0};
  Scene scene = OneSurface(window, palette);
  presenter_->Present(scene);
  Fill(window, RECT{150, 100, 151, 101}, 20);  // one pixel
  // Prepared, it is not shown yet: the window still shows the frame before.
  presenter_->Prepare(scene);
  XSync(display_, False);
  XImage* before = XGetImage(display_, window_, 150, 100, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(XGetPixel(before, 0, 0) & 0xFFFFFFu, 0u) << "shown before its Present";
  XDestroyImage(before);
  presenter_->Present(scene);
  ExpectShown(scene, palette, "one pixel");
  EXPECT_EQ(presenter_->LastCounts().written, 8);
  EXPECT_LE(presenter_->LastCounts().sent, 8 * ShmPresenter::Block.across * ShmPresenter::Block.rows);
}

// One monitor's part of a window (a saver's window over two monitors): the scene shows at
// the part's corner, and nothing outside the part is drawn.
TEST_P(X11Presenter, APlacedSceneShowsAtItsCornerAndNowhereElse) {
  Surface part(120, 80, 0);
  HardwarePalette palette;
  for (int i = 0; i < 256; ++i) palette.Entries[i] = PALETTEENTRY{static_cast<std::uint8_t>(i), 9, 200, 0};
  Scene scene = OneSurface(part, palette);
  presenter_->PlaceAt(100, 60);
  for (int frame = 0; frame < 3; ++frame) {
    Fill(part, RECT{10 * frame, 5, 10 * frame + 30, 40}, static_cast<std::uint8_t>(20 + frame));
    if (frame == 1) presenter_->Prepare(scene);
    presenter_->Present(scene);
  }
  XSync(display_, False);
  XImage* image = XGetImage(display_, window_, 0, 0, 300, 200, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  int wrong = 0;
  for (int y = 0; y < 200 && wrong < 5; ++y)
    for (int x = 0; x < 300 && wrong < 5; ++x) {
      const bool inside = x >= 100 && x < 220 && y >= 60 && y < 140;
      unsigned long want = 0;  // the window's own black outside the part
      if (inside) {
        const PALETTEENTRY& e = palette.Entries[part.At(x - 100, y - 60)];
        want = (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
      }
      const unsigned long got = XGetPixel(image, x, y) & 0xFFFFFFu;
      if (got != want) {
        ++wrong;
        ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " (inside)" : " (outside)") << " shows " << std::hex
                      << got << ", not " << want;
      }
    }
  XDestroyImage(image);
}

INSTANTIATE_TEST_SUITE_P(X11, X11Presenter, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "Pixmap" : "Image"; });

}  // namespace
