// What a recording says on standard error: a progress bar while it runs on a terminal,
// and one last line on what was written.
//
//   ProgressLine(120, 500, 812345)   // "[#######                       ]  120/500 frames  793 KiB"
//   RecordSummary("rings.gif", 500, 2, 2345678)
//                                    // "quorbs44: wrote rings.gif: 500 frames, 10.00 s, 2345678 bytes"
#pragma once

#include <cstdint>
#include <string>

// The bar for `frames` of `total` frames written and `bytes` so far, without a line end.
std::string ProgressLine(int frames, int total, std::uint64_t bytes);
// The last line, without a line end: the file, the frames, their playing time (frames of
// delayCs hundredths of a second) and the file's size.
std::string RecordSummary(const std::string& file, int frames, int delayCs, std::uint64_t bytes);
