// Fuzz driver for palette text: bytes -> colours -> the 256-entry logical palette.
//
// The reader is compared with a plain model of the text rules written here the slow and
// obvious way (split into lines first, then into words), fed whole, one byte at a time
// and in uneven pieces, and read from a file; the palette filled from the result is
// checked entry by entry. See FuzzSupport.h for how the drivers are used.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "palette/PaletteFile.h"

namespace fuzz_drivers {

namespace palette_model {

// The lines of the text: a carriage return ends one (a line feed right after it belongs
// to it), a Ctrl-Z ends the text, a last line without an end counts. Each line is cut to
// its first 255 characters.
inline std::vector<std::string> Lines(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines;
  std::string text(bytes.begin(), bytes.end());
  text = text.substr(0, std::min(text.find('\x1a'), text.size()));
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t cr = text.find('\r', start);
    if (cr == std::string::npos) {
      lines.push_back(text.substr(start));  // may be empty: reads as black or as no count
      break;
    }
    lines.push_back(text.substr(start, cr - start));
    start = cr + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  for (std::string& line : lines) line.resize(std::min(line.size(), MaxPaletteLine));
  return lines;
}

// The words of a line, separated by runs of spaces (code 32 only).
inline std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  for (char c : line) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Sign, then decimal digits or "$" and hex digits, fitting 32 bits signed; else 0.
inline std::int32_t Number(std::string_view word) {
  bool negative = false;
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) {
    negative = word[0] == '-';
    word.remove_prefix(1);
  }
  int base = 10;
  if (!word.empty() && word[0] == '$') {
    base = 16;
    word.remove_prefix(1);
  }
  if (word.empty()) return 0;
  for (char c : word) {
    bool digit = base == 10 ? (c >= '0' && c <= '9') : std::isxdigit(static_cast<unsigned char>(c)) != 0;
    if (!digit) return 0;
  }
  std::uint64_t magnitude = 0;
  auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), magnitude, base);
  if (error != std::errc() || end != word.data() + word.size()) return 0;  // beyond 64 bits
  std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (magnitude > 2147483648ULL || value < -2147483648LL || value > 2147483647LL) return 0;
  return static_cast<std::int32_t>(value);
}

inline std::int32_t WordNumber(const std::vector<std::string>& words, std::size_t i) {
  return i < words.size() ? Number(words[i]) : 0;
}

// The colours the text gives, or nothing when its count is not 1 or more.
inline std::optional<TPaletteColours> Colours(std::span<const std::uint8_t> bytes) {
  std::vector<std::string> lines = Lines(bytes);
  std::int32_t count = WordNumber(Words(lines.at(0)), 0);
  if (count < 1) return std::nullopt;
  TPaletteColours c;
  c.NumColours = static_cast<std::uint16_t>(std::min(count, MaxPaletteColours));
  for (int i = 0; i < c.NumColours && static_cast<std::size_t>(i + 1) < lines.size(); ++i) {
    std::vector<std::string> words = Words(lines[static_cast<std::size_t>(i + 1)]);
    auto low8 = [](std::int32_t n) { return static_cast<std::uint8_t>(static_cast<std::uint32_t>(n) & 0xFF); };
    c.Colours[static_cast<std::size_t>(i)] = {low8(WordNumber(words, 0)), low8(WordNumber(words, 1)),
                                              low8(WordNumber(words, 2)), 0};
  }
  return c;
}

}  // namespace palette_model

inline std::string DescribeColours(const TPaletteRead& r) {
  fuzz_support::Fault f;
  f << "ok " << r.Ok << ", " << r.Colours.NumColours << " colours:";
  for (int i = 0; i < std::min<int>(r.Colours.NumColours, 8); ++i) {
    const PALETTEENTRY& e = r.Colours.Colours[static_cast<std::size_t>(i)];
    f << " (" << int{e.peRed} << "," << int{e.peGreen} << "," << int{e.peBlue} << ")";
  }
  return f;
}

inline bool SameColours(const TPaletteRead& a, const TPaletteRead& b) {
  return a.Ok == b.Ok && a.Colours.NumColours == b.Colours.NumColours && a.Colours.Colours == b.Colours.Colours;
}

// Checks the palette filled from colours against the layout the program relies on.
inline std::string CheckFilledPalette(const TPaletteColours& colours) {
  std::array<PALETTEENTRY, 256> system{};
  for (int i = 0; i < 256; ++i)
    system[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                           static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i & 3)};
  LOGPALETTE palette;
  for (PALETTEENTRY& e : palette.palPalEntry) e = {1, 2, 3, 4};  // old contents must not show
  FillLogPalette(palette, colours, SystemEntriesOf(system));
  if (palette.palVersion != 0x300 || palette.palNumEntries != 256) return "palette header wrong";
  const int n = colours.NumColours;
  for (int i = 0; i < 256; ++i) {
    const PALETTEENTRY& got = palette.palPalEntry[i];
    PALETTEENTRY want = system[static_cast<std::size_t>(i)];
    if (i >= 10 && i < 246) {
      want = colours.Colours[static_cast<std::size_t>((i - 10) % n)];
      want.peFlags = PC_RESERVED;
    }
    if (!(got == want)) return fuzz_support::Fault() << "palette entry " << i << " wrong with " << n << " colours";
  }
  return {};
}

inline std::string CheckPaletteInput(const std::uint8_t* data, std::size_t size, const std::string& scratch) {
  using fuzz_support::Fault;
  std::span<const std::uint8_t> bytes(data, size);

  TPaletteRead whole = ParsePaletteText(bytes, "fuzz.pal");
  std::optional<TPaletteColours> model = palette_model::Colours(bytes);
  if (whole.Ok != model.has_value())
    return Fault() << "reader and model disagree on the count: " << DescribeColours(whole);
  if (!whole.Ok) {
    if (whole.Error != TPaletteError::BadCount || whole.Message.empty()) return "a bad count must say so";
  } else {
    if (whole.Colours.NumColours < 1 || whole.Colours.NumColours > MaxPaletteColours)
      return "colour count out of range";
    if (whole.Colours.NumColours != model->NumColours || whole.Colours.Colours != model->Colours)
      return Fault() << "reader and model disagree: " << DescribeColours(whole);
    for (int i = whole.Colours.NumColours; i < MaxPaletteColours; ++i)
      if (!(whole.Colours.Colours[static_cast<std::size_t>(i)] == PALETTEENTRY{})) return "unused colour not black";
  }

  // The same bytes in pieces: one at a time, then in uneven runs taken from the input.
  TPaletteTextReader single;
  for (std::size_t i = 0; i < size && !single.Done(); ++i) single.Feed(bytes.subspan(i, 1));
  if (!SameColours(single.Finish("fuzz.pal"), whole)) return "byte-by-byte reading differs from whole";
  TPaletteTextReader pieces;
  for (std::size_t at = 0; at < size;) {
    std::size_t run = std::min<std::size_t>(size - at, 1 + data[at] % 61);
    pieces.Feed(bytes.subspan(at, run));
    at += run;
  }
  if (!SameColours(pieces.Finish("fuzz.pal"), whole)) return "reading in pieces differs from whole";

  // And from a file.
  const std::string path = scratch + "/fuzz.pal";
  if (!fuzz_support::WriteFile(path, data, size)) return "could not write the scratch file";
  TPaletteRead fromFile = ReadPaletteFile(path);
  std::filesystem::remove(path);
  if (!SameColours(fromFile, whole)) return "file reading differs from buffer reading";

  return CheckFilledPalette(whole.Ok ? whole.Colours : GreyRampColours());
}

}  // namespace fuzz_drivers
