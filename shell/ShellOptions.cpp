/*
 * Holds the run's options and picks the window class name that instances find each other by.
 */
#include "shell/ShellOptions.h"

#include "shell/RingsWindow.h"

TShellOptions ShellOptions;

const char* RingsInstanceClass() {
  // Static, so the returned pointer stays valid after the call.
  static std::string perMonitor;
  if (ShellOptions.SaverMode) return RingsSaverClassName;
  if (ShellOptions.Recording) return RingsRecordingClassName;
  if (ShellOptions.Monitor.empty()) return RingsClassName;
  perMonitor = std::string(RingsClassName) + " on " + ShellOptions.Monitor;
  return perMonitor.c_str();
}
