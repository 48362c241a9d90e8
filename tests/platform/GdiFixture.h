// A small surface with a DC on it, for the drawing tests.
#pragma once

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"

// What a test surface holds before drawing.
constexpr std::uint8_t BlankIndex = 99;

class GdiFixture : public ::testing::Test {
 protected:
  static constexpr std::uint8_t Blank = BlankIndex;

  explicit GdiFixture(int width = 64, int height = 48) : width_(width), height_(height) {}

  void SetUp() override {
    surface.Resize(width_, height_, Blank);
    surface.ClearDirty();
    dc = CreateSurfaceDC(&surface, 0, 0, RECT{0, 0, width_, height_});
    ASSERT_TRUE(dc);
  }
  void TearDown() override { EXPECT_TRUE(DeleteSurfaceDC(dc)); }

  // Every pixel whose index is not Blank, row by row.
  std::vector<std::pair<int, int>> Painted() const {
    std::vector<std::pair<int, int>> out;
    for (int y = 0; y < surface.Height; ++y)
      for (int x = 0; x < surface.Width; ++x)
        if (surface.At(x, y) != Blank) out.emplace_back(x, y);
    return out;
  }
  int CountIndex(std::uint8_t index) const {
    int n = 0;
    for (std::uint8_t p : surface.Pixels) n += p == index;
    return n;
  }

  Surface surface;
  HDC dc;

 private:
  int width_, height_;
};
