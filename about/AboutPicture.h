// The about box's picture: 4096 bytes read from the picture file at start-up (or random
// bits when it is missing), read by the sphere renderer as 512 rows of 8 cells. A cell
// other than 0 is lit. Program-wide; filled by the shell before the about box can open.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t AboutPictureSize = 4096;
constexpr int AboutPictureRows = 512;
constexpr int AboutPictureCellsPerRow = 8;

extern std::array<std::uint8_t, AboutPictureSize> AboutPicture;
