/*
 * Moves text between a control and a fixed-size transfer element of TextLength bytes.
 */
#include "objects/TStatic.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/controls/ControlMessages.h"
#include "platform/win/Window.h"

// A length of 0 or less becomes 1, so that size - 1 in Transfer does not wrap to a huge count.
TStatic::TStatic(TWindowsObject* parent, int resourceId, int textLength)
    : TControl(parent, resourceId), TextLength(std::max(textLength, 1)) {}

void TStatic::SetText(const char* text) {
  if (HWindow) SetWindowText(HWindow, text ? text : "");
}

std::string TStatic::GetText() const {
  if (!HWindow) return {};
  int length = GetWindowTextLength(HWindow);
  std::vector<char> buffer(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowText(HWindow, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

std::size_t TStatic::Transfer(void* data, int direction) {
  auto size = static_cast<std::size_t>(TextLength);
  if (direction == TF_GETDATA) {
    // GetWindowText counts the terminator in its limit, so a longer text is cut to TextLength - 1
    // characters.
    GetWindowText(HWindow, static_cast<char*>(data), TextLength);
  } else if (direction == TF_SETDATA) {
    // The element need not hold a terminator: take at most TextLength - 1 characters.
    const char* text = static_cast<const char*>(data);
    // With TextLength 4, the bytes ABCD without a zero give ABC.
    std::string copy(text, strnlen(text, size - 1));
    SetText(copy.c_str());
  }
  return size;
}
