// Finding a font file for a font name, through fontconfig. Each classic name asks for a
// fixed order of free faces, whatever else is installed, so the look is the same on every
// machine: "helv", "Helvetica", "MS Sans Serif", "Arial" and "System" for Liberation Sans
// (whose cell every layout was made with), then Arimo, DejaVu Sans, Nimbus Sans;
// "Courier" for Liberation Mono, Cousine, DejaVu Sans Mono, Nimbus Mono PS; "Tms Rmn" /
// "Times" for Liberation Serif, Tinos, DejaVu Serif, Nimbus Roman; mono and serif then
// take the sans faces. Other names are asked for as they stand, then the sans faces. When
// none of these is installed, any sans face fontconfig offers is taken. A stand-in for
// the first face of a kind is named once on stderr.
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
