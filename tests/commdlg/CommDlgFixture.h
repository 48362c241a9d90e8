// An owner window that runs a script, one step each time a modal dialog it owns goes
// idle, and reads message boxes: what the commdlg tests drive the dialogs with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/DefWindowProc.h"
#include "platform/win/WindowClass.h"
#include "tests/objects/DialogFixture.h"

// The texts of a window's children, joined with " | " (a message box's text and button).
inline std::string ChildTexts(HWND hwnd) {
  std::string all;
  for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char text[512];
    GetWindowText(c, text, sizeof text);
    if (!all.empty()) all += " | ";
    all += text;
  }
  return all;
}

struct Script {
  std::vector<std::function<void(HWND dialog)>> Steps;
  std::size_t Next = 0;
  int Idles = 0;
  std::vector<std::string> Boxes;  // message boxes seen (and dismissed)

  // Runs the next step for the idle dialog; when the steps are used up, cancels it so
  // that a test never hangs.
  void Idle(HWND dialog) {
    ++Idles;
    if (Next < Steps.size())
      Steps[Next++](dialog);
    else
      PostMessage(dialog, WM_COMMAND, 2, 0);
  }
  // Reads and dismisses a message box.
  void Box(HWND box) {
    Boxes.push_back(ChildTexts(box));
    PostMessage(box, WM_COMMAND, 1, 0);
  }
};

inline Script*& CurrentScript() {
  static Script* script = nullptr;
  return script;
}

inline LRESULT ScriptOwnerProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ENTERIDLE && CurrentScript()) {
    CurrentScript()->Idle(HWND(LOWORD(l)));
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// A file-dialog hook that reads and dismisses the message boxes the dialog opens.
inline BOOL BoxReadingHook(HWND, UINT m, WPARAM, LPARAM l) {
  if (m == WM_ENTERIDLE && CurrentScript()) {
    CurrentScript()->Box(HWND(LOWORD(l)));
    return 1;
  }
  return 0;
}

class CommDlgTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WNDCLASS wc;
    wc.lpfnWndProc = ScriptOwnerProc;
    wc.lpszClassName = "script_owner";
    RegisterClass(wc);
    owner = CreateWindow("script_owner", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, HWND(), 0);
    CurrentScript() = &script;
  }
  void TearDown() override {
    CurrentScript() = nullptr;
    DialogTest::TearDown();
  }

  HWND owner;
  Script script;
};
