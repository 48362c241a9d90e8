// The desktop icons of the two programs, drawn for the size asked: quorbs44's concentric
// rings and o_merge's two overlapping ring sets (one settings file into another). Shapes
// are measured in fractions of the icon and sampled 4 x 4 times per pixel, so every size
// gets smooth edges instead of an enlarged bitmap. quorbs44 at 32 px and less is the
// program's own 32 x 32 icon resource (averaged down below 32), which is made for it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Straight (not premultiplied) RGBA rows, top to bottom; empty for an unknown name.
std::vector<std::uint8_t> DrawIcon(std::string_view program, int size);
