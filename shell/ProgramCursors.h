// The main window's two cursors, registered from the resources under their names so that
// LoadCursor(ProgramInstance(), name) finds them.
#pragma once

#include "platform/Types.h"

inline constexpr const char* VisibleCursorName = "my_curs_1";  // eight inverting pixels
inline constexpr const char* HiddenCursorName = "my_curs_2";   // fully transparent

// Registers both cursors with the window layer; false when a resource is missing.
bool RegisterProgramCursors();

// The class cursor for a "Hide cursor" state: my_curs_2 when hidden, else my_curs_1.
HCURSOR CursorFor(bool hideCursor);
