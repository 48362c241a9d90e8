// A path shortened from the left to fit a width, for labels that show where a file or
// folder is: the last names are what tell places apart, so they are kept and the leading
// folders give way to "...".
//
//   ShortenPathFromLeft("/home/ann/quorbits/run/Quorbs44.sav", 120, measure)
//     == ".../run/Quorbs44.sav" (as many of the last names as fit)
//
// DrawText does this for a one-line text with DT_PATH_ELLIPSIS, and a static control
// with SS_PATHELLIPSIS.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The path itself when `measure` finds it no wider than `width`; else "..." and the
// longest run of its last names, from a "/", that fits; else, when the last name alone is
// too wide, "..." and as much of that name's end as fits (whole UTF-8 letters); "..."
// when nothing more fits.
std::string ShortenPathFromLeft(std::string_view path, int width, const std::function<int(std::string_view)>& measure);
