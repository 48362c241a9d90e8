// TMessage: one window message as a response method sees it, with the answer it gives.
//
//   void TRingsWindow::WMMouseMove(TMessage& msg) {
//     MouseX = msg.LP.Lo * 65536; ...
//   }
#pragma once

#include <cstdint>

#include "platform/Types.h"
#include "platform/win/Messages.h"

struct TMessage {
  HWND Receiver;
  UINT Message = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;      // what the window procedure answers
  bool Defaulted = false;  // set when the message went to the default handling

  std::uint16_t LParamLo() const { return LOWORD(LParam); }
  std::uint16_t LParamHi() const { return HIWORD(LParam); }
};
