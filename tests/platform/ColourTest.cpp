/*
 * Checks how a colour becomes an 8-bit palette index: ColourToIndex on chosen values and then over
 * a grid of RGB colours, and SystemColourIndex and Colour16Index as tables leading to the system
 * entries, which sit at 0 to 9 and 246 to 255.
 */
#include "platform/gdi/Colour.h"

#include <gtest/gtest.h>

#include "platform/gdi/HardwarePalette.h"

namespace {

TEST(Colour, PaletteIndicesDrawThemselvesAndRgbTheNearestSystemColour) {
  struct Case {
    COLORREF colour;
    std::uint8_t index;
  } cases[] = {{PALETTEINDEX(0), 0},      {PALETTEINDEX(42), 42},    {PALETTEINDEX(255), 255},
               {PALETTEINDEX(300), 0},    {RGB(0, 0, 0), 0},         {RGB(255, 255, 255), 255},
               {RGB(250, 5, 5), 249},     {RGB(128, 0, 0), 1},       {RGB(100, 10, 0), 1},
               {RGB(192, 192, 192), 7},   {RGB(200, 200, 200), 7},   {RGB(128, 128, 128), 248},
               {RGB(255, 251, 240), 246}, {RGB(160, 160, 164), 247}, {RGB(0, 0, 250), 252},
               {RGB(0, 255, 255), 254},   {RGB(166, 202, 240), 9},   {RGB(10, 10, 10), 0}};
  for (const Case& c : cases) EXPECT_EQ(ColourToIndex(c.colour), c.index) << std::hex << c.colour;
}

TEST(Colour, EveryRgbMapsToASystemEntry) {
  // Steps of 15 land on both 0 and 255 (17 * 15), so the 18 values per channel take in pure black,
  // pure white and the full primaries.
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        std::uint8_t i = ColourToIndex(RGB(r, g, b));
        EXPECT_TRUE(i < 10 || i >= 246) << r << "," << g << "," << b;
      }
}

TEST(Colour, SystemColourIndicesCoverBothEnds) {
  EXPECT_EQ(SystemColourIndex(0), 0);
  EXPECT_EQ(SystemColourIndex(9), 9);
  // From the eleventh system colour on, the index is shifted by 236: 10 + 236 = 246.
  EXPECT_EQ(SystemColourIndex(10), 246);
  EXPECT_EQ(SystemColourIndex(19), 255);
  // The 16 classic colours are the system entries of the same colour.
  const auto& hw = TheHardwarePalette().Entries;
  EXPECT_EQ(hw[Colour16Index[9]], (PALETTEENTRY{255, 0, 0, 0}));
  EXPECT_EQ(hw[Colour16Index[8]], (PALETTEENTRY{128, 128, 128, 0}));
  EXPECT_EQ(hw[Colour16Index[15]], (PALETTEENTRY{255, 255, 255, 0}));
}

}  // namespace
