#include "objects/TEdit.h"

#include "platform/controls/ControlMessages.h"

TEdit::TEdit(TWindowsObject* parent, int resourceId, int textLength) : TStatic(parent, resourceId, textLength) {}

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  // EM_LIMITTEXT 0 would mean "no limit", so a one-byte element still limits to one.
  Send(EM_LIMITTEXT, static_cast<WPARAM>(TextLength > 1 ? TextLength - 1 : 1));
}
