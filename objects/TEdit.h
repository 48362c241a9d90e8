// TEdit: the object of an edit field made with a text length L: the field takes at most
// L - 1 characters, and its transfer element is L bytes of zero-terminated text (as a
// static text's). It can be left out of the transfer (DisableTransfer).
#pragma once

#include "objects/TStatic.h"

class TEdit : public TStatic {
 public:
  TEdit(TWindowsObject* parent, int resourceId, int textLength);

  // Limits the field to TextLength - 1 characters.
  void SetupWindow() override;
};
