/*
 * Both loops take messages off the one queue, offer each to the filter, then translate and
 * dispatch it. A frame is presented only once the queue is empty, so a burst of messages costs one
 * frame. The modal loop undoes its changes to the owner and the system-modal window before it
 * hands a quit on.
 */
#include "platform/win/ModalLoop.h"

#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

void Take(MSG& msg, const MessageFilter& filter) {
  if (filter && filter(msg)) return;
  TranslateMessage(&msg);
  DispatchMessage(&msg);
}

}  // namespace

int RunMessageLoop(const std::function<bool()>& idle, const MessageFilter& filter) {
  MSG msg;
  for (;;) {
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<std::int16_t>(msg.wParam);
      Take(msg, filter);
    }
    bool more = idle ? idle() : false;
    PresentFrame();
    if (!more) WaitMessage();
  }
}

bool RunModalLoop(HWND dialog, HWND owner, const bool& ended, const MessageFilter& filter) {
  // When EnableWindow returns true, the owner is not enabled again at the end.
  bool reEnable = owner && IsWindow(owner) && !EnableWindow(owner, false);
  HWND oldSysModal;
  bool sysModal = (GetWindowStyle(dialog) & DS_SYSMODAL) != 0;
  if (sysModal) oldSysModal = SetSysModalWindow(dialog);
  bool quit = false;
  int quitCode = 0;
  MSG msg;
  while (!ended && IsWindow(dialog)) {
    if (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = static_cast<std::int16_t>(msg.wParam);
        break;
      }
      Take(msg, filter);
      continue;
    }
    if (owner && IsWindow(owner)) SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, MAKELPARAM(dialog.value, 0));
    PresentFrame();
    // The WM_ENTERIDLE handler may have ended the dialog; waiting now could sleep with no message
    // left to come.
    if (ended || !IsWindow(dialog)) break;
    if (!PeekMessage(&msg, HWND(), 0, 0, PM_NOREMOVE)) WaitMessage();
  }
  // Restored only while this dialog still holds the system-modal place, so a later holder is kept.
  if (sysModal && GetSysModalWindow() == dialog) SetSysModalWindow(oldSysModal);
  if (reEnable && IsWindow(owner)) EnableWindow(owner, true);
  if (quit) PostQuitMessage(quitCode);
  return !quit;
}
