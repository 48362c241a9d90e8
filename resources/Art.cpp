/*
 * Turns rows of letters into a masked picture. MaskedFromArt looks up each letter with ArtColour
 * and appends one entry to both Pixels and Transparent, left to right and top to bottom, so the
 * two lists stay in step. The first row sets the width, and no rows give a 0 by 0 picture.
 */
#include "resources/Art.h"

#include <cassert>

int ArtColour(char letter) {
  switch (letter) {
    case 'K': return Colour::Black;
    case 'r': return Colour::DarkRed;
    case 'g': return Colour::DarkGreen;
    case 'y': return Colour::DarkYellow;
    case 'b': return Colour::DarkBlue;
    case 'm': return Colour::DarkMagenta;
    case 'c': return Colour::DarkCyan;
    case 'L': return Colour::LightGrey;
    case 'D': return Colour::DarkGrey;
    case 'R': return Colour::Red;
    case 'G': return Colour::Green;
    case 'Y': return Colour::Yellow;
    case 'B': return Colour::Blue;
    case 'M': return Colour::Magenta;
    case 'C': return Colour::Cyan;
    case 'W': return Colour::White;
    default: return -1;
  }
}

MaskedPicture MaskedFromArt(std::initializer_list<std::string_view> rows) {
  MaskedPicture p;
  p.Image.Height = static_cast<int>(rows.size());
  p.Image.Width = rows.size() ? static_cast<int>(rows.begin()->size()) : 0;
  for (std::string_view row : rows) {
    assert(static_cast<int>(row.size()) == p.Image.Width && "art rows differ in length");
    for (char letter : row) {
      int colour = ArtColour(letter);
      assert((colour >= 0 || letter == '.') && "letter outside the art legend");
      // Both 'K' and '.' store pixel 0; only the Transparent entry, 0 or 1, tells them apart.
      p.Image.Pixels.push_back(static_cast<std::uint8_t>(colour < 0 ? 0 : colour));
      p.Transparent.push_back(colour < 0 ? 1 : 0);
    }
  }
  return p;
}
