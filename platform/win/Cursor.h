// Monochrome 32 x 32 cursors (AND / XOR masks, see CursorImage): a small registry of
// cursor resources by name, the system cursors, and the cursor shown.
//
// Registering a cursor resource (the resources module does this for the program's
// cursors before the main window is made):
//   RegisterCursorResource("my_curs_1", CursorFromArt(rows, 16, 14));
//   HCURSOR c = LoadCursor(ProgramInstance(), "my_curs_1");
#pragma once

#include "platform/Types.h"
#include "platform/backend/Backend.h"

using HINSTANCE = Handle<struct InstanceTag>;
// The running program's instance (what LoadCursor and other resource loads take).
HINSTANCE ProgramInstance();

// System cursors, for LoadCursor with instance 0.
inline constexpr const char* IDC_ARROW = "#32512";
inline constexpr const char* IDC_IBEAM = "#32513";
inline constexpr const char* IDC_WAIT = "#32514";
inline constexpr const char* IDC_CROSS = "#32515";

// Builds a cursor from 32 rows of 32 characters: '.' transparent, '#' black, 'o' white,
// '~' inverted. Missing rows or characters are transparent; other characters too.
CursorImage CursorFromArt(const char* const* rows, int rowCount, int hotX, int hotY);

// The cursor grown by a whole factor about its hot spot and moved to fit the 32 x 32 cell
// (what still does not fit is cut on the side away from the hot spot), so that it keeps
// its size on screen at that UI scale.
CursorImage ScaledCursor(const CursorImage& image, int scale);
// The cursor as the host is given it: at the UI scale (or the scale given). Null for a
// stale handle.
const CursorImage* ShownCursorImage(HCURSOR cursor);
const CursorImage* ShownCursorImage(HCURSOR cursor, int scale);

// Adds (or replaces) a named cursor resource; names compare without regard to case.
// False for an empty name or a hot spot outside the 32 x 32 cell.
bool RegisterCursorResource(const char* name, const CursorImage& image);

// Instance 0: a system cursor (IDC_*); otherwise a registered cursor resource. The same
// name gives the same handle each time. 0 when there is no such cursor.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
// Instance 0 given as a plain null, as callers write it.
inline HCURSOR LoadCursor(std::nullptr_t, const char* name) { return LoadCursor(HINSTANCE(), name); }

// Shows a cursor (0 hides it) and returns the one shown before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The image of a cursor handle, or null for a bad handle.
const CursorImage* GetCursorImage(HCURSOR cursor);

// For the window layer: shows the class cursor of the window under the pointer again
// (after SetClassWord changed it); and forgets all cursors (ShutdownWindowSystem).
void RefreshCursor();
void ForgetCursors();
