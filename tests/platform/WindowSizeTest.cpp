// A Wayland window's units and device pixels at whole and fractional scales.
#include "platform/backend/wayland/WindowSize.h"

#include <gtest/gtest.h>

namespace {

// Sizes are taken in order of precedence: fixed pixels win even over a configured 500 x 400, then
// the configured size, then a window's own size or, full screen, the output's.
TEST(WindowSize, PixelsAreTheUnitsAtTheScaleAndFixedPixelsKeepTheirSize) {
  struct Case {
    const char* what;
    // Filled by position: configured size, windowed flag, own size, output size, fixed pixels,
    // scale, fractional flag. Swapping neighbours of one type would still compile.
    WindowSizeInput in;
    // Units times scale120 / 120, rounded: 853 * 180 / 120 = 1279.5 gives 1280. Fixed pixels go
    // the other way: 341 * 120 / 180 = 227.3 gives 227 units.
    int unitW, unitH, pixelW, pixelH;
    std::uint32_t scale120;
  } cases[] = {
      {"full screen, configured, scale 2", {1024, 768, false, 0, 0, 1280, 800, 0, 0, 240, false}, 1024, 768, 2048, 1536, 240},
      {"full screen before a size came: the output's", {0, 0, false, 0, 0, 1280, 800, 0, 0, 120, false}, 1280, 800, 1280, 800, 120},
      {"fractional 1.5 rounds to the nearest pixel", {853, 533, false, 0, 0, 0, 0, 0, 0, 180, true}, 853, 533, 1280, 800, 180},
      {"a window's own size when none is configured", {0, 0, true, 640, 480, 1280, 800, 0, 0, 240, false}, 640, 480, 1280, 960, 240},
      {"a window takes the size configured", {700, 500, true, 640, 480, 0, 0, 0, 0, 120, false}, 700, 500, 700, 500, 120},
      {"fixed pixels at a scale that divides them", {0, 0, false, 0, 0, 0, 0, 460, 340, 240, false}, 230, 170, 460, 340, 240},
      {"fixed pixels a whole scale does not divide: scale 1", {500, 400, false, 0, 0, 0, 0, 459, 341, 240, false}, 459, 341, 459, 341, 120},
      {"fixed pixels at a fractional scale", {0, 0, false, 0, 0, 0, 0, 459, 341, 180, true}, 306, 227, 459, 341, 180},
  };
  for (const Case& c : cases) {
    const WindowSize s = SizeOfWindow(c.in);
    EXPECT_EQ(s.unitWidth, c.unitW) << c.what;
    EXPECT_EQ(s.unitHeight, c.unitH) << c.what;
    EXPECT_EQ(s.pixelWidth, c.pixelW) << c.what;
    EXPECT_EQ(s.pixelHeight, c.pixelH) << c.what;
    // Not always the scale put in: 459 x 341 fixed pixels at 240 come back as 120, since 2 divides
    // neither side.
    EXPECT_EQ(s.scale120, c.scale120) << c.what;
  }
}

}  // namespace
