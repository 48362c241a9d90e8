// Shared set-up for the about-box renderer tests: built tables, a clean picture, a pixels
// of our own, and the renderer's globals put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "about/AboutPicture.h"
#include "about/SphereRenderer.h"
#include "engine/FixedMath.h"

class SphereFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (CosineTable == nullptr) {
      BuildTables();
      builtTables = true;
    }
    savedPicture = AboutPicture;
    savedFrame = FramePixels;
    savedScale = ColourScale;
    savedMatrix = SphereMatrix;
    savedOffsetX = SphereOffsetX;
    savedOffsetY = SphereOffsetY;
    AboutPicture.fill(0);
    RotationMatrix(0, 0, 0, SphereMatrix);  // identity, no offsets
    SphereOffsetX = SphereOffsetY = 0;
    pixels.assign(FrameBytes, 0);
    SetupSphere(235, pixels.data());
  }
  void TearDown() override {
    AboutPicture = savedPicture;
    FramePixels = savedFrame;
    ColourScale = savedScale;
    SphereMatrix = savedMatrix;
    SphereOffsetX = savedOffsetX;
    SphereOffsetY = savedOffsetY;
    if (builtTables) FreeTables();
  }

  void ClearFrame() { std::fill(pixels.begin(), pixels.end(), std::uint8_t{0}); }
  std::size_t LitPixels() const {
    return static_cast<std::size_t>(std::count_if(pixels.begin(), pixels.end(), [](std::uint8_t v) { return v != 0; }));
  }
  static void Light(int row, int cell) { AboutPicture[static_cast<std::size_t>(row * 8 + cell)] = 1; }

  // Identity rotation, no offsets, no motion and the narrowest band.
  static TAnimationState StillState() {
    TAnimationState s;
    s.WobblePhase = 0;
    s.ScrollColumn = 0;
    s.FrameCount = 1;
    s.BreathPhase = 16385;
    return s;
  }

  std::vector<std::uint8_t> pixels;

 private:
  bool builtTables = false;
  std::array<std::uint8_t, AboutPictureSize> savedPicture{};
  std::uint8_t* savedFrame = nullptr;
  Fixed savedScale = 0, savedOffsetX = 0, savedOffsetY = 0;
  FixedMatrix savedMatrix{};
};
