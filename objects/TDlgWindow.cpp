/*
 * Makes a dialog whose window class is registered first, with the dialog manager's procedure in
 * place of the usual object procedure.
 */
#include "objects/TDlgWindow.h"

TDlgWindow::TDlgWindow(TWindowsObject* parent, const char* resourceName) : TDialog(parent, resourceName) {}

void TDlgWindow::GetWindowClass(WNDCLASS& wc) {
  TDialog::GetWindowClass(wc);
  wc.lpfnWndProc = DefDlgProc;
  wc.hbrBackground = HBRUSH();  // DefDlgProc paints the grey face
}

bool TDlgWindow::Create() {
  if (!Register()) return false;
  return CreateModeless();
}
