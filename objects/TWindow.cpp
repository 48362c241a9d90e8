/*
 * Creates a window of the object's own class and wraps its painting in BeginPaint and EndPaint.
 */
#include "objects/TWindow.h"

const ResponseTable<TWindow, TWindowsObject> TWindow::Responses{
    {OnMessage(WM_PAINT), &TWindow::WMPaint},
};

TWindow::TWindow(TWindowsObject* parent, const char* title) : TWindowsObject(parent) { Title = title ? title : ""; }

bool TWindow::Create() {
  if (HWindow) return true;
  if (!Register()) return false;
  HWND parent = Parent ? Parent->HWindow : HWND();
  HWND made = CreateWindow(GetClassName(), Title.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent,
                           static_cast<UINT>(Attr.Id), this);
  if (!made) return false;
  if (HWindow != made) Attach(made);  // a class procedure that did not bind on WM_CREATE
  // Set after Attach, which clears the flag when it has to release an earlier window.
  ownsWindow_ = true;
  SetupWindow();
  return true;
}

void TWindow::Paint(HDC, PAINTSTRUCT&) {}

void TWindow::WMPaint(TMessage&) {
  PAINTSTRUCT ps;
  // Even when Paint draws nothing, this pair validates the area; otherwise WM_PAINT would keep
  // coming.
  HDC dc = BeginPaint(HWindow, &ps);
  Paint(dc, ps);
  EndPaint(HWindow, &ps);
}
