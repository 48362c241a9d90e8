// TWindow: a window object that makes a window of its own class (a main window such as
// the full-screen rings window). It paints through Paint.
//
//   class TRingsWindow : public TWindow { ... void Paint(HDC dc, PAINTSTRUCT& ps) override; };
//   TRingsWindow::TRingsWindow() : TWindow(nullptr, "Quorbits from Far-Away") {
//     Attr.Style = WS_POPUP; ShowCommand = SW_SHOWMAXIMIZED;
//   }
#pragma once

#include "objects/TWindowsObject.h"
#include "platform/Styles.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"

// Creation attributes of a window object's window.
struct TWindowAttr {
  DWORD Style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  int X = CW_USEDEFAULT, Y = CW_USEDEFAULT;
  int W = CW_USEDEFAULT, H = CW_USEDEFAULT;
  int Id = 0;
};

class TWindow : public TWindowsObject {
 public:
  TWindow(TWindowsObject* parent, const char* title);

  TWindowAttr Attr;

  const char* GetClassName() const override { return "TWindow"; }
  // Registers the class when needed, makes the window (WM_CREATE reaches the object) and
  // runs SetupWindow. False when the class or the window cannot be made.
  bool Create() override;
  // Draws the client area; `dc` is clipped to ps.rcPaint. The default draws nothing.
  virtual void Paint(HDC dc, PAINTSTRUCT& ps);

  void WMPaint(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TWindow, TWindowsObject> Responses;
};
