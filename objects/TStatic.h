// TStatic: the object of a static text made with a text length: its transfer element is
// that many bytes of zero-terminated text. It can be left out of the transfer
// (DisableTransfer), as labels usually are.
#pragma once

#include <string>

#include "objects/TControl.h"

class TStatic : public TControl {
 public:
  TStatic(TWindowsObject* parent, int resourceId, int textLength);

  int TextLength;  // bytes of the transfer element, terminator included

  void SetText(const char* text);
  std::string GetText() const;

  std::size_t Transfer(void* data, int direction) override;
};
