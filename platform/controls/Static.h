// Static controls ("static", "BorStatic"): text on the grey face (SS_LEFT, SS_CENTER,
// SS_RIGHT; lines wrap at words and break at "\r"; "&" underlines the next letter unless
// SS_NOPREFIX; with SS_PATHELLIPSIS one line, a path too wide losing its leading
// folders), an icon resource named by the text (SS_ICON; the control takes the icon's
// size), or a black rectangle (SS_BLACKRECT). Statics let the mouse through.
//
// The 3-D shade ("BorShade", SHADE_* styles): a sunken or raised panel, a grooved frame
// (SHADE_FRAME), or a dividing line. It draws only its edges, so controls inside it
// show through, and it lets the mouse through too.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ShadeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
