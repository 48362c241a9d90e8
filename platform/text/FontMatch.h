// Finding a font file for a font name, through fontconfig. Classic names ask for their
// nearest free faces: "helv", "Helvetica", "MS Sans Serif", "Arial" and "System" for a
// Helvetica-like sans (Nimbus Sans, Liberation Sans, DejaVu Sans, in that order),
// "Courier" for a mono face, "Tms Rmn" / "Times" for a serif. Other names are asked for
// as they stand, then the sans faces. When none of these is installed, any sans face
// fontconfig offers is taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct FontMatch {
  std::string File;    // the font file to open
  std::string Family;  // its family name
  bool Bold = false;   // the face itself is bold (otherwise bold is made by emboldening)
};

// The font file for a name and weight, or nothing (with a message on stderr) when
// fontconfig knows no scalable face at all. Results are remembered.
std::optional<FontMatch> FindFont(std::string_view name, bool bold);
