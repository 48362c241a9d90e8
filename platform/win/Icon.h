// Icons: the program's icon resources by handle, for window classes (WNDCLASS.hIcon) and
// the host window. An icon is a picture of system-colour indices with a transparency
// mask (MaskedPicture in platform/res/Resources.h); icons are read-only resource data
// and live for the whole run, so the same name always gives the same handle.
//
//   wc.hIcon = LoadIcon(ProgramInstance(), "Orvo_icon");
#pragma once

#include "platform/Types.h"
#include "platform/backend/Backend.h"
#include "platform/win/Cursor.h"

struct MaskedPicture;

// The icon resource of that name (names compare without regard to case); 0 when there
// is none. The instance is not examined: every icon is the program's own.
HICON LoadIcon(HINSTANCE instance, const char* name);
// The picture an icon handle names, or null for 0 or a handle LoadIcon never gave.
const MaskedPicture* IconPicture(HICON icon);
// The icon as the host window shows it: its system colours as they stand in the
// hardware palette, transparent where the mask says; empty for a bad handle.
HostIcon HostIconOf(HICON icon);
