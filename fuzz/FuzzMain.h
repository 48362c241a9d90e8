// The entry point every fuzz target shares: run one driver on one input in a scratch
// folder of the process's own, and stop with the driver's fault text when a check fails.
//
//   QUORBS_FUZZ_TARGET(fuzz_drivers::CheckPaletteInput)
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"

namespace fuzz_support {

inline const std::string& ProcessScratch() {
  static const std::string folder = [] {
    std::string made = MakeScratchFolder();
    if (made.empty()) {
      std::fprintf(stderr, "fuzz: could not make a scratch folder\n");
      std::abort();
    }
    return made;
  }();
  static const int removed = std::atexit([] { RemoveScratchFolder(folder); });
  (void)removed;
  return folder;
}

}  // namespace fuzz_support

#define QUORBS_FUZZ_TARGET(driver)                                                    \
  extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { \
    std::string fault = driver(data, size, fuzz_support::ProcessScratch());           \
    if (!fault.empty()) {                                                             \
      std::fprintf(stderr, "\n%s: %s\n", #driver, fault.c_str());                     \
      std::abort();                                                                   \
    }                                                                                 \
    return 0;                                                                         \
  }
