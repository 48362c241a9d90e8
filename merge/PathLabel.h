// What a file label of the merge window shows for a path: the labels are narrow, so a
// long path is shortened from the left, behind an ellipsis, as far as it must be to fit
// (ShortenPathFromLeft); the file's own name stays whole where it fits at all.
//
//   SetWindowText(label, PathLabelFor(label, "/home/ann/quorbits/Quorbs44.sav").c_str());
//   // ".../quorbits/Quorbs44.sav" where the whole path does not fit
#pragma once

#include <string>
#include <string_view>

#include "platform/Types.h"

// The path as it fits a label control: its client width, its font.
std::string PathLabelFor(HWND label, std::string_view path);
