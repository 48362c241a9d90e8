// --saver: the screen saver of a Wayland desktop. This process is the one saver (it holds
// the single-instance channel: a second --saver finds it and ends with 0) and starts one
// copy per output (shell/EachMonitor.h), each a figure of its own on the overlay layer
// (platform/backend/wayland/); an output added later gets a copy too. The first copy to
// see the user ends with 0, and with it the saver and every other copy; so does a
// --saver-stop (or SIGTERM). A copy that fails ends the saver with its code.
//
//   if (line.Screen == TScreenChoice::Saver && !isCopy) return RunWaylandSaver(args, !line.Seed);
//   if (line.Action == TCommandLine::SaverStop) return StopWaylandSaver();
#pragma once

#include <string>
#include <vector>

// args: the command line as given (without the program's name). 0 when the user came
// back, it was asked to stop, or another saver runs; 1 when it cannot run here (no
// compositor, no layer shell: said in one line) or the compositor went.
int RunWaylandSaver(const std::vector<std::string>& args, bool seedEach);

// Asks a running saver to stop and waits until it has. 0 also when none runs.
int StopWaylandSaver();
