// TCentredDialog: a dialog that places itself with its centre on the centre of the
// screen when it is set up, pushed back inside the screen where it would stick out (a
// dialog larger than the screen lines up with its left and top edges). It is placed once;
// the user may drag it anywhere afterwards.
#pragma once

#include <cstdint>

#include "objects/TDialog.h"

class TCentredDialog : public TDialog {
 public:
  // The centre point is (screen width div 2, screen height div 2) of the desktop window.
  TCentredDialog(TWindowsObject* parent, const char* resourceName);
  TCentredDialog(TWindowsObject* parent, const DialogTemplate& dialogTemplate);

  std::int16_t PosX, PosY;  // the centre to aim for; during set-up the top-left corner
  std::int16_t HalfW = 0, HalfH = 0;

  // Measures the dialog, runs the dialog set-up (children bound, transfer), then moves the
  // dialog to its place without repainting it. Derived dialogs call it first.
  void SetupWindow() override;

 private:
  void AimAtScreenCentre();
};

// The top-left corner for a w x h window centred on (centreX, centreY) with half sizes
// (halfW, halfH), kept inside `screen`: right and bottom edges first, left and top last.
POINT CentredPlacement(int centreX, int centreY, int halfW, int halfH, int w, int h, const RECT& screen);
