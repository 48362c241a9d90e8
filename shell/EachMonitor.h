// --each-monitor and --others black: one copy of the program per monitor, each started
// with the same words and --monitor NAME (so each has its own start, a random stored
// setting or the same --preset, and its own single-instance check); with --others black
// the monitors not drawn on get a copy that only shows black (--blank). This process
// only waits: a termination signal is handed to every copy, and it ends when they all
// have.
//
//   std::string error;
//   auto copies = PlanCopies(MonitorsForEachCopy(placement, &why), each, chosen, error);
//   return RunCopies("/proc/self/exe", args, copies, !seedGiven);
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TMonitorCopy {
  std::string Monitor;  // as --monitor takes it
  bool Blank = false;   // shows black only
  // --seed for this copy: copies started in the same hundredth of a second would take
  // the same start from the clock.
  std::optional<std::uint32_t> Seed;
  bool operator==(const TMonitorCopy&) const = default;
};

// The copies for the monitors there are (MonitorsForEachCopy): every one drawn on
// (each), or `chosen` (a --monitor value: a number counts in the list, a name is looked
// up) drawn on and the others blank. Empty, with the error, when there is no monitor or
// the chosen one is not there.
std::vector<TMonitorCopy> PlanCopies(const std::vector<std::string>& monitors, bool each, const std::string& chosen,
                                     std::string& error);

// The words a copy is started with: args without --each-monitor and --others, with
// --monitor NAME (the last --monitor counts), its --seed when it has one and, for a blank
// copy, --blank.
std::vector<std::string> CopyArguments(const std::vector<std::string>& args, const TMonitorCopy& copy);

// Starts `program` once per copy and waits for all; with a watch (--each-monitor on
// Wayland), an output added later gets a copy of its own. seedEach (no --seed given):
// every copy gets a random seed of its own, so that each has its own start. Returns 0
// when every copy ended with 0 or was ended by a signal this process handed on; else the
// first failure's code; 1 when a copy cannot be started.
// With an ending (the Wayland saver, shell/WaylandSaver.h): the first copy that ends of
// itself (the user is back) ends the others, as does one that fails; when stopFd is
// readable, stopAsked is called, and its true ends every copy.
struct TCopyEnding {
  int stopFd = -1;
  std::function<bool()> stopAsked;
};
class MonitorWatch;
int RunCopies(const char* program, const std::vector<std::string>& args, const std::vector<TMonitorCopy>& copies,
              bool seedEach, MonitorWatch* watch = nullptr, const TCopyEnding* ending = nullptr);

// The environment word that tells a copy which process started it (its value: that
// process's id).
inline constexpr const char* CopyOfVariable = "QUORBS_COPY_OF";
// Called first in every start: in a copy, the kernel is asked for SIGTERM when the
// process that started it ends, however it ends (killed with SIGKILL, it hands no
// signal on), so that no copy is left drawing on a monitor. A copy whose starter is
// already gone ends at once with 0. The word is taken out of the environment.
// Returns true in a copy.
// True in a copy.
bool EndWithTheStarterIfACopy();
