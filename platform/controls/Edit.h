// The single-line edit control ("edit"): a white field with a caret and a selection.
// Typing replaces the selection; Shift with the arrows, Home and End extends it; the
// mouse places the caret and drags a selection; Backspace and Delete; Ctrl+C, Ctrl+X,
// Ctrl+V (and Ctrl+Insert, Shift+Delete, Shift+Insert) through the clipboard. No more
// than the EM_LIMITTEXT limit can be typed or pasted, and without ES_AUTOHSCROLL no more
// than fits the field: the text never scrolls sideways then.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// The caret's x position in client coordinates; false for a non-edit.
bool GetEditCaretX(HWND edit, int* x);

LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
