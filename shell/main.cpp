// quorbs44: the full-screen ring animation.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/FileHelpers.h"
#include "platform/FileSizeLimit.h"
#include "platform/TerminalText.h"
#include "platform/backend/HostPlacement.h"
#include "platform/gdi/Lines.h"
#include "platform/win/Host.h"
#include "resources/Catalog.h"
#include "settings/SettingsDialog.h"
#include "shell/CommandLine.h"
#include "shell/GifRecording.h"
#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"
#include "shell/StartUp.h"
#include "shell/UserMessages.h"

namespace {

HostPlacement PlacementFor(const TCommandLine& line) {
  HostPlacement p;
  p.display = line.Monitor.value_or(-1);
  p.title = RingsCaption;
  p.usage = UsageText();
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
    case TScreenChoice::Foreign:
      p.kind = HostPlacement::Kind::Foreign;
      p.foreignWindow = line.WindowId;
      break;
  }
  return p;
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

}  // namespace

int main(int argc, char** argv) {
  IgnoreFileSizeSignal();  // a write past ulimit -f fails with EFBIG and is reported
  TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc),
                                       std::getenv("XSCREENSAVER_WINDOW"));
  switch (line.Action) {
    case TCommandLine::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case TCommandLine::Version: std::fputs(VersionText().c_str(), stdout); return 0;
    case TCommandLine::Usage:
      std::fprintf(stderr, "quorbs44: %s\n%s", PrintableText(line.Error).c_str(), UsageText().c_str());
      return 2;
    case TCommandLine::Run: break;
  }
  if (!line.Warning.empty()) std::fprintf(stderr, "quorbs44: %s\n", PrintableText(line.Warning).c_str());

  ShellOptions.Preset = line.Preset;
  ShellOptions.Seed = line.Seed;
  if (!line.Record.File.empty()) {
    // Shown to nobody: no dialogs, and what the program would say goes to standard error.
    SetLineWidth(line.LineWidth);
    MessagesToStandardError();
    RegisterResourceCatalog(ProgramResources());
    line.Record.File = FromCallerFolder(line.Record.File);  // not the launcher's data folder
    return RecordGif(line.Record);
  }
  ShellOptions.SaverMode = line.Screen == TScreenChoice::Foreign;
  ShellOptions.Windowed = line.Screen == TScreenChoice::Window;
  ShellOptions.ShowFps = line.Fps;
  SetLineWidth(line.LineWidth);
  if (ShellOptions.SaverMode)
    MessagesToStandardError();
  else
    RunSettingsDialog = ExecSettingsDialog;

  RegisterResourceCatalog(ProgramResources());
  SetHostPlacement(PlacementFor(line));
  SetHostMode(HostMode::FullScreen);
  int code = RunQuorbits();
  // A saver ends its hack with SIGTERM: that is the normal end there, not a failure.
  if (ShellOptions.SaverMode && code == 128 + SIGTERM) code = 0;
  return code;
}
