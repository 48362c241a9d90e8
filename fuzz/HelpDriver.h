// Fuzz driver for the help viewer's text: bytes -> lines. Every line must be free of
// control characters, tabs must land on the next multiple of 8, the lines must be as
// many as the line ends say, and reading the bytes from a file must give the same lines.
// See FuzzSupport.h for how the drivers are used.
#pragma once

#include <filesystem>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/commdlg/HelpText.h"

namespace fuzz_drivers {

inline std::string CheckHelpInput(const std::uint8_t* data, std::size_t size, const std::string& scratch) {
  using fuzz_support::Fault;
  const std::string text(data, data + size);
  const std::vector<std::string> lines = helptext::SplitLines(text);

  // The model: count the line ends ("\r\n" is one), and the visible width of each line.
  std::size_t ends = 0, lastWidth = 0;
  std::vector<std::size_t> widths;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      ++ends;
      widths.push_back(lastWidth);
      lastWidth = 0;
      if (c == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
    } else {
      lastWidth = c == '\t' ? (lastWidth / 8 + 1) * 8 : lastWidth + 1;
    }
  }
  if (lastWidth > 0) widths.push_back(lastWidth);
  if (lines.size() != widths.size()) return Fault() << lines.size() << " lines, " << ends << " line ends";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() != widths[i])
      return Fault() << "line " << i << " is " << lines[i].size() << " wide, wants " << widths[i];
    for (char c : lines[i])
      if (static_cast<unsigned char>(c) < 32) return Fault() << "line " << i << " holds a control character";
  }

  const std::string path = scratch + "/fuzz.hlp";
  if (!fuzz_support::WriteFile(path, data, size)) return "could not write the scratch file";
  auto fromFile = helptext::ReadHelpLines(path);
  std::filesystem::remove(path);
  if (!fromFile) return "a readable help file did not read";
  if (*fromFile != lines) return "file reading differs from splitting the bytes";
  return {};
}

}  // namespace fuzz_drivers
