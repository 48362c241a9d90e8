/*
 * An edit control that, once its window exists, limits its text to TextLength - 1 characters.
 */
#include "dialogs/Edit.h"

#include "platform/controls/ControlMessages.h"

TEdit::TEdit(TWindowsObject* parent, int resourceId, int textLength) : TStatic(parent, resourceId, textLength) {}

void TEdit::SetupWindow() {
  TStatic::SetupWindow();
  Send(EM_LIMITTEXT, static_cast<WPARAM>(TextLength - 1));
}
