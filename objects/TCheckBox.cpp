/*
 * Reads and sets a check box through control messages and moves its state to or from a transfer
 * buffer.
 */
#include "objects/TCheckBox.h"

#include <cstring>

#include "platform/controls/ControlMessages.h"

TCheckBox::TCheckBox(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

unsigned TCheckBox::GetCheck() const { return static_cast<unsigned>(Send(BM_GETCHECK)); }

void TCheckBox::SetCheck(unsigned state) { Send(BM_SETCHECK, state ? BST_CHECKED : BST_UNCHECKED); }

std::size_t TCheckBox::Transfer(void* data, int direction) {
  std::uint16_t state = 0;
  if (direction == TF_GETDATA) {
    state = static_cast<std::uint16_t>(GetCheck());
    // memcpy lets the word sit at any alignment in the buffer.
    std::memcpy(data, &state, sizeof state);
  } else if (direction == TF_SETDATA) {
    std::memcpy(&state, data, sizeof state);
    SetCheck(state);
  }
  // Any other direction moves nothing and still reports the size, 2.
  return sizeof state;
}
