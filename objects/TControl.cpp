/*
 * Forwards messages to the control, answering 0 while HWindow is null.
 */
#include "objects/TControl.h"

#include "platform/win/MessageQueue.h"

LRESULT TControl::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
  return HWindow ? SendMessage(HWindow, message, wParam, lParam) : 0;
}
