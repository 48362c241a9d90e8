/*
 * Formats recording progress and results as text, using integer arithmetic except for sizes in
 * MiB.
 */
#include "shell/RecordProgress.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int BarWidth = 30;

// Each larger unit starts at ten of itself: 10239 stays in bytes, 10240 reads 10 KiB. KiB are cut,
// not rounded.
std::string Size(std::uint64_t bytes) {
  char text[32];
  if (bytes < 10 * 1024)
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  else if (bytes < 10 * 1024 * 1024)
    std::snprintf(text, sizeof text, "%llu KiB", static_cast<unsigned long long>(bytes / 1024));
  else
    std::snprintf(text, sizeof text, "%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

std::string ProgressLine(int frames, int total, std::uint64_t bytes) {
  // Multiplying before dividing keeps the fraction: 120 of 500 gives 3600 / 500 = 7 marks. The
  // clamp keeps the count of blanks from going negative.
  const int filled = total > 0
                         ? static_cast<int>(static_cast<long long>(BarWidth) * std::clamp(frames, 0, total) / total)
                         : 0;
  std::string line = "[" + std::string(filled, '#') + std::string(BarWidth - filled, ' ') + "]  ";
  line += std::to_string(frames) + "/" + std::to_string(total) + " frames  " + Size(bytes);
  return line;
}

std::string RecordSummary(const std::string& file, int frames, int delayCs, std::uint64_t bytes) {
  const long long hundredths = static_cast<long long>(frames) * delayCs;
  char seconds[32];
  // 35 frames of 3 make 105 hundredths, shown as 1.05 s; %02 keeps that zero.
  std::snprintf(seconds, sizeof seconds, "%lld.%02lld s", hundredths / 100, hundredths % 100);
  return "quorbs44: wrote " + file + ": " + std::to_string(frames) + " frames, " + seconds + ", " +
         std::to_string(bytes) + " bytes";
}
