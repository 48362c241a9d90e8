// The help engine: WinHelp opens our help viewer, a top-level window that shows a help
// text file with a scroll bar. Up, Down, Page Up, Page Down, Home and End scroll it;
// its Close button or Escape closes it. Asking again while it is open raises it (and
// shows the file asked for). A help file that cannot be read gets a message box.
//
//   WinHelp(dialog, "Quorbs44.hlp", HELP_INDEX, 0);   // open at the contents
//   WinHelp(dialog, "Quorbs44.hlp", HELP_QUIT, 0);    // close it
//
// A file name without a folder is looked up in the current folder, then beside the
// program file.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Types.h"

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;

// Returns true when the request was carried out (HELP_QUIT: also when nothing was open).
// Every command but HELP_QUIT opens the file at its start. `hwnd` owns the message box
// of a failed request; the viewer itself belongs to no window.
bool WinHelp(HWND hwnd, const char* helpFile, UINT command, std::uint32_t data);

// The viewer window now open, or 0.
HWND HelpViewerWindow();
// The first line shown at the top of the viewer (0 when closed).
int HelpViewerTopLine();
