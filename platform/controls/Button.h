// Push buttons, check boxes and radio buttons: one click behaviour (Button.cpp), three
// ways of painting (ButtonPaint.cpp). Classes "button", "BorBtn", "BorCheck", "BorRadio".
#pragma once

#include "platform/Styles.h"
#include "platform/Types.h"
#include "platform/win/Messages.h"

enum class ButtonKind { Push, Check, Radio, GroupBox };

struct ButtonState {
  unsigned check = 0;     // BST_UNCHECKED / BST_CHECKED
  bool pushed = false;    // drawn pressed: the mouse is down inside, or Space is held
  bool tracking = false;  // the left button went down on it and is still down
  bool spaceDown = false;
  bool focused = false;
};

// The kind a button's class and style make (BorCheck / BorRadio name their kind).
ButtonKind KindOf(HWND button);
ButtonState* FindButtonState(HWND button);
// Whether a push button shows the default frame now: it has the focus, or it is the
// dialog's default and no other push button has the focus.
bool ShowsDefaultFrame(HWND button);
void PaintButton(HWND button);
// Clicks a button as the user would (auto check, then BN_CLICKED); the dialog manager
// uses it for arrow keys in radio groups and for mnemonics.
void ClickButton(HWND button);

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
