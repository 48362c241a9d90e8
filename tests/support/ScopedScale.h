// Sets QUORBS_SCALE for one test and clears it again however the test ends, so the
// tests after it draw at scale 1.
#pragma once

#include <cstdlib>
#include <string>

class ScopedScale {
 public:
  explicit ScopedScale(int scale) { setenv("QUORBS_SCALE", std::to_string(scale).c_str(), 1); }
  ~ScopedScale() { unsetenv("QUORBS_SCALE"); }
  ScopedScale(const ScopedScale&) = delete;
  ScopedScale& operator=(const ScopedScale&) = delete;
};
