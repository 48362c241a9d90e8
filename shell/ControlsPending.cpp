// Stand-ins for the dialog and message-box calls until the controls layer provides them:
// a message goes to standard error, dialogs cannot be made. Removed when that layer lands.
#include <cstdio>
#include <string>

#include "platform/controls/Dialog.h"
#include "platform/controls/DialogManager.h"
#include "platform/controls/MessageBox.h"

int MessageBox(HWND, const char* text, const char* caption, unsigned) {
  std::string shown = text ? text : "";
  for (char& c : shown)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "%s: %s\n", caption ? caption : "", shown.c_str());
  return IDOK;
}
HWND CreateDialogParam(const char*, HWND, DLGPROC, LPARAM) { return HWND(); }
int DialogBoxParam(const char*, HWND, DLGPROC, LPARAM) { return -1; }
bool EndDialog(HWND, int) { return false; }
bool IsDialogMessage(HWND, MSG*) { return false; }
void SetDialogResult(HWND, LRESULT) {}
