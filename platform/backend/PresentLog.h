// For measuring (tools/desktop-cost): with QUORBS_PRESENT_LOG=FILE, one line per present
// appended to FILE: the time of the present on the monotonic clock in seconds, then the
// pixels whose colours were written and the pixels sent to the display (0 0 where the
// presenter does not count),
//   18234.517204 53312 91136
// so a tool can count the presents within any stretch of time. Nothing is written
// between presents: a paused program stays asleep.
#pragma once

#include <cstdio>

#include "platform/backend/Presenter.h"

class PresentLog {
 public:
  PresentLog();
  ~PresentLog();
  PresentLog(const PresentLog&) = delete;
  PresentLog& operator=(const PresentLog&) = delete;
  // Called after each present.
  void Note(const PresentCounts& counts);

 private:
  std::FILE* file_ = nullptr;
};
