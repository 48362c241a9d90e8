// quorbs44: the full-screen ring animation.
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/FileHelpers.h"
#include "platform/FileSizeLimit.h"
#include "platform/OptionErrors.h"
#include "platform/backend/Backend.h"
#include "platform/TerminalText.h"
#include "platform/backend/HostPlacement.h"
#include "platform/gdi/Lines.h"
#include "platform/win/Host.h"
#include "platform/win/TerminationSignals.h"
#include "resources/Catalog.h"
#include "settings/SettingsDialog.h"
#include "shell/CommandLine.h"
#include "shell/EachMonitor.h"
#include "shell/GifRecording.h"
#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"
#include "shell/StartUp.h"
#include "shell/UserMessages.h"
#include "shell/WaylandSaver.h"

namespace {

HostPlacement PlacementFor(const TCommandLine& line) {
  HostPlacement p;
  p.display = line.Monitor.value_or(-1);
  p.displayName = line.MonitorName;
  p.maxFps = line.MaxFps;
  p.title = RingsCaption;
  p.usage = TryHelpLine("quorbs44");
  switch (line.Screen) {
    case TScreenChoice::FullScreen: p.kind = HostPlacement::Kind::Display; break;
    case TScreenChoice::AllMonitors: p.kind = HostPlacement::Kind::AllDisplays; break;
    case TScreenChoice::Window:
      p.kind = HostPlacement::Kind::Window;
      p.width = line.WindowWidth;
      p.height = line.WindowHeight;
      p.minWidth = MinWindowWidth;
      p.minHeight = MinWindowHeight;
      break;
    case TScreenChoice::Background: p.kind = HostPlacement::Kind::Background; break;
    case TScreenChoice::Saver: p.kind = HostPlacement::Kind::Saver; break;
    case TScreenChoice::Foreign:
      p.kind = HostPlacement::Kind::Foreign;
      p.foreignWindow = line.WindowId;
      break;
  }
  return p;
}

// The --monitor value, a name or a number ("" none), as the copies and the
// single-instance check take it.
std::string MonitorWord(const TCommandLine& line) {
  if (!line.MonitorName.empty()) return line.MonitorName;
  return line.Monitor ? std::to_string(*line.Monitor) : std::string();
}

// A saver shows no message boxes: what the program would say goes to standard error.
void MessagesToStandardError() {
  SetMessageSink([](const TFileMessage& m) {
    std::string text = m.Text;
    for (char& c : text)
      if (c == '\r') c = ' ';
    std::fprintf(stderr, "quorbs44: %s: %s\n", PrintableText(m.Caption).c_str(), PrintableText(text).c_str());
  });
}

// With QUORBS_VERBOSE=1: when a termination signal came and when the program was done,
// so a saver's stop can be timed from the hack's side.
void ReportEndAfterSignal() {
  const char* verbose = std::getenv("QUORBS_VERBOSE");
  long long caught = TerminationSignalTimeNs();
  if (!verbose || std::strcmp(verbose, "1") != 0 || caught == 0) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  long long done = static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
  std::fprintf(stderr, "quorbs44: signal at %lld.%09lld, done at %lld.%09lld (%.3f s)\n", caught / 1000000000,
               caught % 1000000000, done / 1000000000, done % 1000000000, (done - caught) / 1e9);
}

}  // namespace

int main(int argc, char** argv) {
  const bool isCopy = EndWithTheStarterIfACopy();
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                       std::getenv("XSCREENSAVER_WINDOW"));
  switch (line.Action) {
    case TCommandLine::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case TCommandLine::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case TCommandLine::Usage:
      std::fputs(UsageErrorLines("quorbs44", line.Error).c_str(), stderr);
      return 2;
    case TCommandLine::SaverStop: return StopWaylandSaver();
    case TCommandLine::Run: break;
  }
  if (!line.Warning.empty()) std::fprintf(stderr, "quorbs44: %s\n", PrintableText(line.Warning).c_str());
  if (line.X11) AskForX11Host();
  // The saver itself starts a copy per output; each copy draws on the output it is given.
  if (line.Screen == TScreenChoice::Saver && !isCopy) {
    if (line.Monitor || !line.MonitorName.empty()) {
      std::fputs(UsageErrorLines("quorbs44", "--saver covers every output: --monitor does not go with it").c_str(),
                 stderr);
      return 2;
    }
    return RunWaylandSaver(std::vector<std::string>(argv + 1, argv + argc), !line.Seed);
  }
  if (line.EachMonitor || line.OthersBlack) {
    std::string error, why;
    auto copies = PlanCopies(MonitorsForEachCopy(PlacementFor(line), &why), line.EachMonitor,
                             MonitorWord(line), error);
    if (copies.empty() && !why.empty()) error = why;  // no monitor at all, and why
    if (copies.empty()) {
      std::fprintf(stderr, "quorbs44: %s: %s\n", line.EachMonitor ? "--each-monitor" : "--monitor", error.c_str());
      return line.EachMonitor ? 1 : 2;
    }
    // On Wayland (the outputs have names) an output added later gets a copy too; the X11
    // displays are numbered, and not watched.
    std::unique_ptr<MonitorWatch> watch;
    if (line.EachMonitor && !std::isdigit(static_cast<unsigned char>(copies.front().Monitor[0])))
      watch = WatchWaylandMonitors();
    return RunCopies("/proc/self/exe", std::vector<std::string>(argv + 1, argv + argc), copies, !line.Seed,
                     watch.get());
  }

  ShellOptions.Preset = line.Preset;
  ShellOptions.Seed = line.Seed;
  if (!line.Record.File.empty()) {
    // Shown to nobody: no dialogs, and what the program would say goes to standard error.
    SetLineWidth(line.LineWidth);
    MessagesToStandardError();
    RegisterResourceCatalog(ProgramResources());
    if (line.Record.File != "-")
      line.Record.File = FromCallerFolder(line.Record.File);  // not the launcher's data folder
    return RecordGif(line.Record);
  }
  // A background, like a saver, opens no dialogs, takes no input, makes no single-instance
  // check and ends with 0 on SIGTERM.
  ShellOptions.SaverMode = line.Screen == TScreenChoice::Foreign || line.Screen == TScreenChoice::Background ||
                           line.Screen == TScreenChoice::Saver;
  ShellOptions.Windowed = line.Screen == TScreenChoice::Window;
  ShellOptions.ShowFps = line.Fps;
  ShellOptions.Blank = line.Blank;
  ShellOptions.Monitor = MonitorWord(line);
  SetLineWidth(line.LineWidth);
  if (ShellOptions.SaverMode)
    MessagesToStandardError();
  else
    RunSettingsDialog = ExecSettingsDialog;

  RegisterResourceCatalog(ProgramResources());
  SetHostPlacement(PlacementFor(line));
  SetHostMode(HostMode::FullScreen);
  int code = RunQuorbits();
  ReportEndAfterSignal();
  // A saver ends its hack with SIGTERM: that is the normal end there, not a failure.
  if (ShellOptions.SaverMode && code == 128 + SIGTERM) code = 0;
  return code;
}
