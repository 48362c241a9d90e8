// The drop-down combo box ("combobox", CBS_DROPDOWNLIST; CBS_DROPDOWN behaves the same:
// the choice is made from the list, not typed). Closed it shows the chosen item and a
// drop button; a click or F4 / Alt+Down drops the list over the dialog (its own popup
// window, as tall as the template's height allows), where a click chooses an item and
// a click elsewhere or Escape closes it. Up / Down change the choice while closed.
#pragma once

#include "platform/Types.h"
#include "platform/win/Messages.h"

// The dropped-down list window of a combo box (shown or not); 0 for a non-combo.
HWND GetComboList(HWND combo);

LRESULT ComboBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
