/*
 * Places a dialog once, during set-up. The constructors store the screen's centre in PosX and
 * PosY, and SetupWindow turns that point into a top-left corner and moves the window there.
 */
#include "objects/TCentredDialog.h"

#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

POINT CentredPlacement(int centreX, int centreY, int halfW, int halfH, int w, int h, const RECT& screen) {
  std::int32_t x = centreX - halfW;
  std::int32_t y = centreY - halfH;
  if (x + w > screen.right) x = screen.right - w;
  if (y + h > screen.bottom) y = screen.bottom - h;
  // Left and top are checked last so they win when the window is too big. On a screen 0 to 640
  // wide, a 700 wide dialog centred at 320 starts at -30, is pulled to -60 by the right edge, then
  // set to 0.
  if (x < screen.left) x = screen.left;
  if (y < screen.top) y = screen.top;
  return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

TCentredDialog::TCentredDialog(TWindowsObject* parent, const char* resourceName) : TDialog(parent, resourceName) {
  AimAtScreenCentre();
}

TCentredDialog::TCentredDialog(TWindowsObject* parent, const DialogTemplate& dialogTemplate)
    : TDialog(parent, dialogTemplate) {
  AimAtScreenCentre();
}

void TCentredDialog::AimAtScreenCentre() {
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  // Set at construction, so a change to PosX before set-up moves the aim.
  PosX = static_cast<std::int16_t>(screen.Width() / 2);
  PosY = static_cast<std::int16_t>(screen.Height() / 2);
}

void TCentredDialog::SetupWindow() {
  RECT rect;
  GetWindowRect(HWindow, &rect);
  HalfW = static_cast<std::int16_t>(rect.Width() / 2);
  HalfH = static_cast<std::int16_t>(rect.Height() / 2);
  TDialog::SetupWindow();
  GetWindowRect(HWindow, &rect);
  RECT screen;
  GetWindowRect(GetDesktopWindow(), &screen);
  POINT corner = CentredPlacement(PosX, PosY, HalfW, HalfH, rect.Width(), rect.Height(), screen);
  PosX = corner.x;
  PosY = corner.y;
  MoveWindow(HWindow, PosX, PosY, rect.Width(), rect.Height(), false);
}
