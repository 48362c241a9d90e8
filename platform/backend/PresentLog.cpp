/*
 * Appends a line per noted frame, monotonic seconds and two counts, to the file QUORBS_PRESENT_LOG
 * names; without an open file, Note does nothing.
 */
#include "platform/backend/PresentLog.h"

#include <time.h>

#include <cstdlib>

#include "platform/TerminalText.h"

PresentLog::PresentLog() {
  const char* path = std::getenv("QUORBS_PRESENT_LOG");
  if (!path || !*path) return;
  file_ = std::fopen(path, "a");
  if (!file_) std::fprintf(stderr, "quorbs: cannot write the present log %s\n", PrintableText(path).c_str());
}

PresentLog::~PresentLog() {
  if (file_) std::fclose(file_);
}

void PresentLog::Note(const PresentCounts& counts) {
  if (!file_) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  std::fprintf(file_, "%lld.%06ld %lld %lld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000, counts.written,
               counts.sent);
  // Flushed per line, so the log can be followed while the program runs.
  std::fflush(file_);
}
