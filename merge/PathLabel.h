// What a file label of the merge window shows for a path: the labels are narrow, so a
// long path is shortened from the left, behind an ellipsis, as far as it must be to fit;
// the file's own name stays whole.
//
//   SetWindowText(label, PathLabelFor(label, "/home/ann/quorbits/Quorbs44.sav").c_str());
//   // ".../quorbits/Quorbs44.sav" where the whole path does not fit
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/Types.h"

inline constexpr const char* PathEllipsis = "...";

// The width of a text as the label draws it.
using TextWidth = std::function<int(std::string_view)>;

// path itself when it fits `room`; else the ellipsis and as much of the path's end as
// fits, at least the file name (what follows the last '/'). A file name too long to fit
// even alone is shortened the same way, so the label never runs past its box. Never
// begins inside a UTF-8 character. width must not grow as the text loses characters at
// its start.
std::string PathLabel(std::string_view path, int room, const TextWidth& width);

// PathLabel for a label control: its client width, its font.
std::string PathLabelFor(HWND label, std::string_view path);
