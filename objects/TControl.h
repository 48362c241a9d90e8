// TControl: the object of one control of a dialog template, bound by id when its parent
// is set up. Control objects send the control its own messages and move its transfer
// element.
#pragma once

#include "objects/TWindowsObject.h"

class TControl : public TWindowsObject {
 public:
  // The object for the control with this id in the parent dialog's template.
  TControl(TWindowsObject* parent, int resourceId) : TWindowsObject(parent) { ResourceId = resourceId; }

  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
};
