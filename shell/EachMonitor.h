// --each-monitor: one copy of the program per monitor, each started with the same words
// and --monitor NAME (so each has its own start, a random stored setting or the same
// --preset, and its own single-instance check). This process only waits: a termination
// signal is handed to every copy, and it ends when they all have.
//
//   return RunEachMonitor("/proc/self/exe", args, MonitorsForEachCopy(background));
#pragma once

#include <string>
#include <vector>

// The words a copy is started with: args without --each-monitor, with --monitor NAME.
std::vector<std::string> CopyArguments(const std::vector<std::string>& args, const std::string& monitor);

// Starts `program` once per monitor and waits for all. Returns 0 when every copy ended
// with 0 or was ended by a signal this process handed on; else the first failure's code;
// 1 when there is no monitor or a copy cannot be started.
int RunEachMonitor(const char* program, const std::vector<std::string>& args, const std::vector<std::string>& monitors);
