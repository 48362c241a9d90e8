// Palette files: the text that gives the animation its colours, and the 256-entry logical
// palette made from it.
//
// The text: line 1 holds N, the number of colours (the rest of that line is ignored);
// each of the next min(N, 236) lines holds red, green and blue. A line ends with a
// carriage return, optionally followed by a line feed; a line feed alone is an ordinary
// character. A Ctrl-Z ends the file. A line is read up to 255 characters and the rest
// skipped; a line of more than 4096 characters, or a file of more than 16 MiB, is no
// palette's and is refused at once. Numbers are separated by spaces (code 32 only; a
// tab is not a separator); a number is an optional sign followed by decimal digits or
// by "$" and hex digits, and must fit a signed 32-bit integer, otherwise (or when
// missing) it counts as 0. Only its low 8 bits are used. Colour lines the file announces but lacks are black.
//
//   TPaletteRead r = ReadPaletteFile(PalettePath + name);
//   if (!r.Ok) { show r.Message; r.Colours = GreyRampColours(); }
//   FillLogPalette(logPalette, r.Colours, SystemEntriesOf(systemPalette));
//   NumColours = r.Colours.NumColours;
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/Types.h"

constexpr int MaxPaletteColours = 236;       // entries 10 .. 245
constexpr std::size_t MaxPaletteLine = 255;  // characters of a line that are read
// Far beyond any real palette file: 236 colour lines of a few characters each.
constexpr std::size_t MaxPaletteLineBytes = 4096;
constexpr std::uint64_t MaxPaletteFileBytes = 16 << 20;  // what follows the colours is not read

// The colours a palette file gives: NumColours (1..236) entries in file order.
struct TPaletteColours {
  std::uint16_t NumColours = 0;
  std::array<PALETTEENTRY, MaxPaletteColours> Colours{};  // flags 0; unused entries black
};

enum class TPaletteError {
  None,
  NotFound,    // no directory entry of that name
  NotAFile,    // a folder or other non-regular entry
  Unreadable,  // could not be opened or read
  BadCount,    // the count line is not a number of 1 or more
  TooLarge,    // a line or the whole file far longer than any palette's
};

struct TPaletteRead {
  bool Ok = false;
  std::string Message;  // for the user when not Ok
  TPaletteColours Colours;
  TPaletteError Error = TPaletteError::None;
};

// One number of a palette file, by the rule above (0 when it is not a number that fits).
std::int32_t ParsePaletteNumber(std::string_view text);

// Reads palette text incrementally, so a file can be fed in pieces without holding all
// of it; it stops taking bytes once it has every line it needs.
class TPaletteTextReader {
 public:
  void Feed(std::span<const std::uint8_t> bytes);
  bool Done() const { return done_; }  // nothing more is needed
  // Ends the text (a last line without a line end counts) and gives the result. The
  // message of a bad count names the file by fileName.
  TPaletteRead Finish(std::string_view fileName = "");

 private:
  void EndLine();
  void TakeCount(std::int32_t count);

  std::string line_;
  std::size_t lineBytes_ = 0;  // of the line so far, the skipped ones too
  bool lineTooLong_ = false;
  bool afterCr_ = false;  // a line feed here belongs to the line end
  bool done_ = false;
  bool haveCount_ = false;
  std::int32_t count_ = 0;
  int linesRead_ = 0;  // colour lines taken
  TPaletteColours colours_;
};

// The whole text in one buffer.
TPaletteRead ParsePaletteText(std::span<const std::uint8_t> bytes, std::string_view fileName = "");

// Reads the palette file at path. Errors: NotFound with the message "Palette file not
// found"; a folder, an unreadable file or a bad count line with a message naming it.
TPaletteRead ReadPaletteFile(const std::string& path);

// A sound palette for when no file can be used: a grey ramp from black up to white and
// back, 236 colours, so that rotation shows no seam.
TPaletteColours GreyRampColours();

// The 20 system colours: [0..9] are palette entries 0-9, [10..19] entries 246-255.
using TSystemEntries = std::array<PALETTEENTRY, 20>;
TSystemEntries SystemEntriesOf(std::span<const PALETTEENTRY, 256> systemPalette);

// Fills the logical palette: entries 0-9 and 246-255 from the system colours (their flags
// as given), 10 .. 9 + N the file's colours and 10 + N .. 245 those colours repeated,
// all PC_RESERVED. A count above 236 is taken as 236; a count of 0 leaves 10..245 black.
void FillLogPalette(LOGPALETTE& palette, const TPaletteColours& colours, const TSystemEntries& system);
