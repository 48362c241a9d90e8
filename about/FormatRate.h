// The text of the about box's frame-rate readout.
#pragma once

#include <string>

// The rate with one decimal, rounded half away from zero, right-aligned in at least five
// characters with blanks on the left: 25.04 -> " 25.0", 7.26 -> "  7.3",
// 1234.5 -> "1234.5", 12345.6 -> "12345.6".
std::string FormatRate(float rate);
