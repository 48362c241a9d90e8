// Fuzz driver for the two programs' command lines: bytes -> argument words -> a parse.
//
// The input is split at zero bytes into at most 16 words; a first word starting with
// "env=" is $XSCREENSAVER_WINDOW instead. Every parse must give a consistent answer
// (values inside their limits, an error text exactly for a usage error, screen-saver
// mode exactly when a window or the root was given), and the same answer the second time
// (getopt keeps state between calls). See FuzzSupport.h for how the drivers are used.
#pragma once

#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "merge/MergeCommandLine.h"
#include "shell/CommandLine.h"

namespace fuzz_drivers {

inline std::string CheckMainLine(const TCommandLine& a, const TCommandLine& b) {
  if (a.Action != b.Action || a.Error != b.Error || a.Screen != b.Screen || a.WindowId != b.WindowId ||
      a.Preset != b.Preset || a.Monitor != b.Monitor || a.LineWidth != b.LineWidth)
    return "two parses of the same words differ";
  if ((a.Action == TCommandLine::Usage) != !a.Error.empty()) return "an error text without a usage error, or none with";
  if (a.Action != TCommandLine::Run) return "";
  if (a.WindowWidth < MinWindowWidth || a.WindowHeight < MinWindowHeight || a.WindowWidth > MaxWindowSide ||
      a.WindowHeight > MaxWindowSide)
    return "a window size outside the limits";
  if (a.LineWidth < 1 || a.LineWidth > MaxLineWidth) return "a line width outside 1.." + std::to_string(MaxLineWidth);
  if (a.Monitor && (*a.Monitor < 0 || *a.Monitor > 63)) return "a display number outside 0..63";
  if (a.Preset.size() > 31) return "a preset name longer than 31";
  if ((a.Screen == TScreenChoice::Foreign) != (a.WindowId != 0 || a.Root)) return "saver mode without a window";
  if (a.WindowId > 0xFFFFFFFFull) return "a window id wider than 32 bits";
  return "";
}

inline std::string CheckCommandLineInput(const std::uint8_t* data, std::size_t size, const std::string&) {
  std::vector<std::string> words(1);
  for (std::size_t i = 0; i < size && words.size() <= 16; ++i) {
    if (data[i] == 0)
      words.emplace_back();
    else
      words.back() += static_cast<char>(data[i]);
  }
  if (words.size() > 16) words.resize(16);
  std::string env;
  const bool hasEnv = words[0].rfind("env=", 0) == 0;
  if (hasEnv) {
    env = words[0].substr(4);
    words.erase(words.begin());
  }
  const char* environment = hasEnv ? env.c_str() : nullptr;
  std::string fault = CheckMainLine(ParseCommandLine(words, environment), ParseCommandLine(words, environment));
  if (!fault.empty()) return "quorbs44: " + fault;

  TMergeCommandLine m1 = ParseMergeCommandLine(words), m2 = ParseMergeCommandLine(words);
  if (m1.Action != m2.Action || m1.Source != m2.Source || m1.Destination != m2.Destination)
    return "o_merge: two parses of the same words differ";
  if ((m1.Action == TMergeCommandLine::Usage) != !m1.Error.empty()) return "o_merge: error text and action disagree";
  if (m1.Action == TMergeCommandLine::Run && m1.Source.empty() != m1.Destination.empty())
    return "o_merge: one file without the other";
  return "";
}

}  // namespace fuzz_drivers
