// Message boxes: a small grey system-modal dialog made on the fly, centred on the screen
// (on its owner when there is one), sized to its text, with the buttons of its type.
// "\r" in the text starts a new line. It works with no owner and before any other window
// exists. Enter presses the default (first) button; Escape gives IDCANCEL when there is a
// Cancel button, else the answer of the only button.
//
//   MessageBox(HWND(), "Palette file not found", "Error", MB_OK);
//   if (MessageBox(HWND(), question, "Save", MB_YESNOCANCEL) == IDYES) ...
#pragma once

#include "platform/Types.h"
#include "platform/controls/Dialog.h"

constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;  // always the case here

// Returns IDOK, IDCANCEL, IDYES or IDNO (Dialog.h); 0 when the box could not be made.
int MessageBox(HWND owner, const char* text, const char* caption, unsigned type);
