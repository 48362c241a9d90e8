#include "about/FormatRate.h"

#include <cmath>
#include <cstdio>

std::string FormatRate(float rate) {
  // Round to tenths first: a float times 10 is exact in double, so halves round away
  // from zero rather than to even as printf would. The quotient lies within a hair of a
  // whole number of tenths, which "%.1f" then prints exactly. Adding 0.0 turns a
  // negative zero into "0.0" rather than "-0.0".
  const double tenths = std::round(static_cast<double>(rate) * 10.0);
  const double rounded = tenths / 10.0 + 0.0;
  char text[64];  // the largest float prints in 41 characters
  const int length = std::snprintf(text, sizeof text, "%5.1f", rounded);
  if (length < 0 || static_cast<std::size_t>(length) >= sizeof text) return std::string();
  return std::string(text, static_cast<std::size_t>(length));
}
