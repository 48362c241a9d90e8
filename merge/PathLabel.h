// What a file label of the merge window shows for a path: the labels are narrow, so a
// long path is shown by its end, where the file's own name is.
//
//   SetWindowText(label, PathLabel("/home/ann/quorbits/Quorbs44.sav").c_str());
#pragma once

#include <string>
#include <string_view>

// The most characters a label shows.
constexpr std::size_t PathLabelChars = 27;

// path itself when it has at most PathLabelChars characters, else its last
// PathLabelChars characters.
std::string PathLabel(std::string_view path);
