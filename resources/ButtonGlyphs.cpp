// The glyphs "BorBtn" push buttons show for the standard commands: OK a green check,
// Cancel a red cross, Yes a check on a green disc, No a bar on a red disc, Help a blue
// question mark. 16 x 16, transparent where the button face shows.
#include "resources/Art.h"
#include "resources/Catalog.h"

// The picture is built from its rows on the first call and kept until the program ends, so callers
// may hold on to the reference. The rows must stay equally long, as the first one sets the width.
const MaskedPicture& OkGlyph() {
  static const MaskedPicture g = MaskedFromArt({
      "................",
      "................",
      ".............gg.",
      "............gGGg",
      "...........gGGGg",
      "..........gGGGg.",
      ".........gGGGg..",
      ".gg.....gGGGg...",
      "gGGg...gGGGg....",
      "gGGGg.gGGGg.....",
      ".gGGGgGGGg......",
      "..gGGGGGg.......",
      "...gGGGg........",
      "....gGg.........",
      ".....g..........",
      "................",
  });
  return g;
}

// Dark red edges a bright red cross. The rows read the same from top and bottom, and from left and
// right, so an edit to one arm needs repeating in the other three.
const MaskedPicture& CancelGlyph() {
  static const MaskedPicture g = MaskedFromArt({
      ".rr..........rr.",
      "rRRr........rRRr",
      "rRRRr......rRRRr",
      ".rRRRr....rRRRr.",
      "..rRRRr..rRRRr..",
      "...rRRRrrRRRr...",
      "....rRRRRRRr....",
      ".....rRRRRr.....",
      ".....rRRRRr.....",
      "....rRRRRRRr....",
      "...rRRRrrRRRr...",
      "..rRRRr..rRRRr..",
      ".rRRRr....rRRRr.",
      "rRRRr......rRRRr",
      "rRRr........rRRr",
      ".rr..........rr.",
  });
  return g;
}

// The disc has the same outline as the one in NoGlyph, with greens for reds, so the two buttons
// match; change both shapes together. White is drawn as opaque pixels here, not left clear.
const MaskedPicture& YesGlyph() {
  static const MaskedPicture g = MaskedFromArt({
      ".....gggggg.....",
      "...ggGGGGGGgg...",
      "..gGGGGGGGGGGg..",
      ".gGGGGGGGGGGWGg.",
      ".gGGGGGGGGGWWGg.",
      "gGGGGGGGGGWWWGGg",
      "gGGGGGGGGWWWGGGg",
      "gGGWGGGGWWWGGGGg",
      "gGGWWGGWWWGGGGGg",
      "gGGWWWWWWGGGGGGg",
      "gGGGWWWWGGGGGGGg",
      ".gGGGWWGGGGGGGg.",
      ".gGGGGGGGGGGGGg.",
      "..gGGGGGGGGGGg..",
      "...ggGGGGGGgg...",
      ".....gggggg.....",
  });
  return g;
}

// The bar is 12 pixels wide and fills the two middle rows, which keeps it centred in the 16-pixel
// height.
const MaskedPicture& NoGlyph() {
  static const MaskedPicture g = MaskedFromArt({
      ".....rrrrrr.....",
      "...rrRRRRRRrr...",
      "..rRRRRRRRRRRr..",
      ".rRRRRRRRRRRRRr.",
      ".rRRRRRRRRRRRRr.",
      "rRRRRRRRRRRRRRRr",
      "rRRRRRRRRRRRRRRr",
      "rRWWWWWWWWWWWWRr",
      "rRWWWWWWWWWWWWRr",
      "rRRRRRRRRRRRRRRr",
      "rRRRRRRRRRRRRRRr",
      ".rRRRRRRRRRRRRr.",
      ".rRRRRRRRRRRRRr.",
      "..rRRRRRRRRRRr..",
      "...rrRRRRRRrr...",
      ".....rrrrrr.....",
  });
  return g;
}

// One clear row separates the hook from the dot; without it the two dark blue outlines would touch
// and merge.
const MaskedPicture& HelpGlyph() {
  static const MaskedPicture g = MaskedFromArt({
      "................",
      ".....bbbbbb.....",
      "....bBBBBBBb....",
      "...bBBbbbbBBb...",
      "...bBBb..bBBb...",
      "....bb...bBBb...",
      "........bBBb....",
      ".......bBBb.....",
      "......bBBb......",
      "......bBBb......",
      ".......bb.......",
      "................",
      ".......bb.......",
      "......bBBb......",
      "......bBBb......",
      ".......bb.......",
  });
  return g;
}
