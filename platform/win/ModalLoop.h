// The two message loops: the application's loop with its idle action, and the nested
// loop a modal dialog runs until it ends.
#pragma once

#include <functional>

#include "platform/Types.h"
#include "platform/win/Messages.h"

// Looks at a message before it is dispatched (a dialog manager's keys); true when it
// handled the message, which is then not dispatched.
using MessageFilter = std::function<bool(MSG&)>;

// Runs until WM_QUIT and returns its exit code. Dispatches every waiting message; when
// none waits it calls `idle` (when given) and presents one frame, and waits for the next
// message only when `idle` returned false (or there is none).
int RunMessageLoop(const std::function<bool()>& idle, const MessageFilter& filter = nullptr);

// Runs a modal dialog until `ended` becomes true or the dialog is destroyed. The owner
// (when given) is disabled for that time and enabled again after. Each time the queue
// runs dry the owner gets WM_ENTERIDLE (wParam MSGF_DIALOGBOX, lParam the dialog's handle
// in the low word), one frame is presented, and the loop waits when still nothing waits.
// A dialog with DS_SYSMODAL is system-modal while it runs. Returns false when a quit
// message ended the loop (the quit message is posted again for the outer loop).
bool RunModalLoop(HWND dialog, HWND owner, const bool& ended, const MessageFilter& filter = nullptr);
