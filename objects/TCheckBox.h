// TCheckBox: the object of a check box. Transfer element: one 16-bit state word
// (0 unchecked, 1 checked; any non-zero word checks it).
#pragma once

#include <cstdint>

#include "objects/TControl.h"

class TCheckBox : public TControl {
 public:
  TCheckBox(TWindowsObject* parent, int resourceId);

  void Check() { SetCheck(1); }
  void Uncheck() { SetCheck(0); }
  void Toggle() { SetCheck(GetCheck() ? 0 : 1); }
  unsigned GetCheck() const;
  void SetCheck(unsigned state);

  std::size_t Transfer(void* data, int direction) override;
};
