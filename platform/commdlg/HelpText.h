// The help viewer's text: finding the file, reading it into lines (tabs expanded, line
// ends of either kind), with a limit so a huge or binary file cannot swamp the viewer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace helptext {

constexpr std::size_t MaxBytes = 1 << 20;  // more is cut, with a note at the end

// Where a help file name leads: itself when it holds a folder; else the current folder,
// else the program's own folder. None when no readable file is found.
std::optional<std::string> FindHelpFile(const std::string& name);

// The file's lines; none when it cannot be read.
std::optional<std::vector<std::string>> ReadHelpLines(const std::string& path);

// Splits text into lines: "\r\n", "\n" and "\r" all end a line; tabs become spaces up to
// the next multiple of 8; other control characters become spaces.
std::vector<std::string> SplitLines(const std::string& text);

}  // namespace helptext
