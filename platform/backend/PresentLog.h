// For measuring (tools/desktop-cost): with QUORBS_PRESENT_LOG=FILE, one line per present
// appended to FILE, the time of the present on the monotonic clock in seconds,
//   18234.517204
// so a tool can count the presents within any stretch of time. Nothing is written
// between presents: a paused program stays asleep.
#pragma once

#include <cstdio>

class PresentLog {
 public:
  PresentLog();
  ~PresentLog();
  PresentLog(const PresentLog&) = delete;
  PresentLog& operator=(const PresentLog&) = delete;
  // Called after each present.
  void Note();

 private:
  std::FILE* file_ = nullptr;
};
