// What the dialog modules keep per dialog window, beside the window record.
#pragma once

#include <memory>

#include "platform/Types.h"
#include "platform/controls/Dialog.h"

struct ModalRun {
  bool ended = false;
  int result = 0;
};

struct DialogRecord {
  DLGPROC proc = nullptr;
  HFONT font;
  WPARAM defId = IDOK;
  HWND lastFocus;         // the control to focus when the dialog is activated
  LRESULT msgResult = 0;  // SetDialogResult for the message being handled
  std::shared_ptr<ModalRun> run = std::make_shared<ModalRun>();
  bool modal = false;
};

// The record of a live dialog, or null.
DialogRecord* FindDialogRecord(HWND dialog);
