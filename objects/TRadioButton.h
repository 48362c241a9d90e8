// TRadioButton: the object of a radio button; a check box's state word and transfer.
// The control clears the other buttons of its group when it is clicked; a transfer sets
// each button's word as it stands.
#pragma once

#include "objects/TCheckBox.h"

class TRadioButton : public TCheckBox {
 public:
  TRadioButton(TWindowsObject* parent, int resourceId) : TCheckBox(parent, resourceId) {}
};
