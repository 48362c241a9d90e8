// Pictures drawn as rows of letters, one letter per pixel, so the art reads in the source.
//   .  transparent (masked pictures only)
//   K black        r dark red     g dark green   y dark yellow  b dark blue
//   m dark magenta c dark cyan    L light grey   D dark grey    R red
//   G green        Y yellow       B blue         M magenta      C cyan       W white
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/res/Resources.h"

// The system-colour index of an art letter; -1 for '.' and for letters outside the legend.
int ArtColour(char letter);

// A masked picture from rows of art; every row must have the same length.
MaskedPicture MaskedFromArt(std::initializer_list<std::string_view> rows);

// Colour indices of the classic colours by name, for pictures drawn in code.
namespace Colour {
constexpr std::uint8_t Black = 0, DarkRed = 1, DarkGreen = 2, DarkYellow = 3, DarkBlue = 4, DarkMagenta = 5,
                       DarkCyan = 6, LightGrey = 7, DarkGrey = 248, Red = 249, Green = 250, Yellow = 251, Blue = 252,
                       Magenta = 253, Cyan = 254, White = 255;
}
