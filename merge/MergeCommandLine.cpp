/*
 * Runs getopt_long over a private copy of the arguments, then judges the operands that are left.
 * An option error ends parsing at once, while a request for help or the version waits and is
 * refused if an operand came with it. Otherwise two non-empty names, or none, are accepted.
 */
#include "merge/MergeCommandLine.h"

#include <getopt.h>

#include "platform/OptionErrors.h"

#ifndef QUORBS_VERSION
// Must be a string literal, since MergeVersionText joins it to the literals beside it.
#define QUORBS_VERSION "unknown"
#endif

namespace {
const option Options[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};
}  // namespace

TMergeCommandLine ParseMergeCommandLine(const std::vector<std::string>& args) {
  // getopt takes element 0 for the program name. argv points into these strings, so storage must
  // not change once argv is filled.
  std::vector<std::string> storage{"o_merge"};
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : storage) argv.push_back(s.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  TMergeCommandLine line;
  opterr = 0;
  optind = 0;  // glibc starts over
  // --help or --version: answered once the whole line has been read and found sound.
  TMergeCommandLine::TAction asked = TMergeCommandLine::Run;
  int code;
  while ((code = getopt_long(argc, argv.data(), "hV", Options, nullptr)) != -1) {
    if (code == 'h' || code == 'V') {
      // The first request wins: --help --version gives Help.
      if (asked == TMergeCommandLine::Run) asked = code == 'h' ? TMergeCommandLine::Help : TMergeCommandLine::Version;
      continue;
    }
    line.Action = TMergeCommandLine::Usage;
    line.Error = OptionErrorText(code, Options, argv.data(), optind, optopt);
    return line;
  }
  // By default glibc has moved the operands behind the options: a.sav --help b.sav leaves argc 4
  // and optind 2, so files is 2.
  const int files = argc - optind;
  if (asked != TMergeCommandLine::Run && files > 0) {
    line.Action = TMergeCommandLine::Usage;
    line.Error = std::string("unexpected argument '") + argv[optind] + "'";
  } else if (asked != TMergeCommandLine::Run) {
    line.Action = asked;
  } else if (files == 2 && (!*argv[optind] || !*argv[optind + 1])) {
    // An empty name would otherwise read as no file given.
    line.Action = TMergeCommandLine::Usage;
    line.Error = "a file name cannot be empty";
  } else if (files == 2) {
    line.Source = argv[optind];
    line.Destination = argv[optind + 1];
  } else if (files != 0) {
    line.Action = TMergeCommandLine::Usage;
    line.Error = files == 1 ? "a destination file must follow the source" : "at most two files, SOURCE and DEST";
  }
  return line;
}

std::string MergeUsageText() {
  return "Usage: o_merge [SOURCE DEST]\n"
         "Copies named settings from one quorbs44 settings file (SOURCE, on the left)\n"
         "into another (DEST, on the right). Given on the command line, both files are\n"
         "open at start; otherwise choose them with the window's buttons.\n"
         "\n"
         "  --help      show this help and exit\n"
         "  --version   show the version and exit\n";
}

std::string MergeVersionText() { return "o_merge (Quorbits for Linux) " QUORBS_VERSION "\n"; }
