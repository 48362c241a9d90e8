// The file-size limit (ulimit -f, RLIMIT_FSIZE). Unhandled, a write past it ends the
// process with SIGXFSZ; ignored, the write fails with EFBIG and is reported like a full
// disk. Writers also ask before writing whether their bytes fit, so that a write the
// limit would cut short is not begun at all and the file stays as it was.
//
//   int main() { IgnoreFileSizeSignal(); ... }
//   if (!FitsFileSizeLimit(offset + size)) { errno = EFBIG; ... }
#pragma once

#include <cstdint>

// Called first thing in main: a write past the limit then fails with EFBIG.
void IgnoreFileSizeSignal();

// True when a file may reach end bytes under the current limit.
bool FitsFileSizeLimit(std::uint64_t end);
