// "Orvo_icon": concentric polygon rings in six colours on black, as the animation draws
// them, with a dark grey rim; transparent outside the outer ring.
#include "resources/Art.h"
#include "resources/Catalog.h"

// The picture is built from the art on the first call and then kept, so the address that
// ProgramResources stores stays valid.
const MaskedPicture& ProgramIcon() {
  // One character is one pixel, 32 rows of 32, so an edit must keep every row's length. The art
  // mirrors both left to right and top to bottom; a change to one quarter needs repeating in the
  // other three. Read inwards from the left, a middle row gives the rings R, Y, G, C, B, M, parted
  // by K, around a W centre.
  static const MaskedPicture icon = MaskedFromArt({
      "................................",
      ".......DDDDDDDDDDDDDDDDDD.......",
      "......DDRRRRRRRRRRRRRRRRDD......",
      "......DRKKKKKKKKKKKKKKKKRD......",
      ".....DRRKYYYYYYYYYYYYYYKRRD.....",
      ".....DRKYKKKKKKKKKKKKKKYKRD.....",
      "....DRKKYKGGGGGGGGGGGGKYKKRD....",
      "....DRKYKGGKKKKKKKKKKGGKYKRD....",
      "...DRKYYKGKCCCCCCCCCCKGKYYKRD...",
      "..DDRKYKGKKCKKKKKKKKCKKGKYKRDD..",
      "..DRKYKKGKCKBBBBBBBBKCKGKKYKRD..",
      ".DRRKYKGKCCKBKKKKKKBKCCKGKYKRRD.",
      ".DRKYKGGKCKBKMMMMMMKBKCKGGKYKRD.",
      "DRKKYKGKCKKBKMKKKKMKBKKCKGKYKKRD",
      "DRKYKGKKCKBKMKKWWKKMKBKCKKGKYKRD",
      "RKYYKGKCKBBKMKWWWWKMKBBKCKGKYYKR",
      "RKYYKGKCKBBKMKWWWWKMKBBKCKGKYYKR",
      "DRKYKGKKCKBKMKKWWKKMKBKCKKGKYKRD",
      "DRKKYKGKCKKBKMKKKKMKBKKCKGKYKKRD",
      ".DRKYKGGKCKBKMMMMMMKBKCKGGKYKRD.",
      ".DRRKYKGKCCKBKKKKKKBKCCKGKYKRRD.",
      "..DRKYKKGKCKBBBBBBBBKCKGKKYKRD..",
      "..DDRKYKGKKCKKKKKKKKCKKGKYKRDD..",
      "...DRKYYKGKCCCCCCCCCCKGKYYKRD...",
      "....DRKYKGGKKKKKKKKKKGGKYKRD....",
      "....DRKKYKGGGGGGGGGGGGKYKKRD....",
      ".....DRKYKKKKKKKKKKKKKKYKRD.....",
      ".....DRRKYYYYYYYYYYYYYYKRRD.....",
      "......DRKKKKKKKKKKKKKKKKRD......",
      "......DDRRRRRRRRRRRRRRRRDD......",
      ".......DDDDDDDDDDDDDDDDDD.......",
      "................................",
  });
  return icon;
}
