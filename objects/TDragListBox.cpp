/*
 * Adds the selected text to a list box's transfer and reports mouse button and move messages to
 * the parent object. Each mouse method lets the list handle the message first, then calls Report,
 * which goes straight to the parent's response table. Dragging is true between button down and
 * button up, and the mouse capture keeps the moves coming when the pointer leaves the list.
 */
#include "objects/TDragListBox.h"

#include <cstring>

#include "objects/TransferElements.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

const ResponseTable<TDragListBox, TListBox> TDragListBox::Responses{
    {OnMessage(WM_LBUTTONDOWN), &TDragListBox::WMLButtonDown},
    {OnMessage(WM_MOUSEMOVE), &TDragListBox::WMMouseMove},
    {OnMessage(WM_LBUTTONUP), &TDragListBox::WMLButtonUp},
};

TDragListBox::TDragListBox(TWindowsObject* parent, int resourceId) : TListBox(parent, resourceId) {}

std::size_t TDragListBox::Transfer(void* data, int direction) {
  if (direction == TF_SIZEDATA) return sizeof(TDragListData);
  // The base class writes the selection before the element is loaded, so storing the whole element
  // back keeps it.
  TListBox::Transfer(data, direction);
  auto e = LoadElement<TDragListData>(data);
  if (direction == TF_GETDATA) {
    char name[sizeof e.Name];
    if (GetSelString(name, sizeof name - 1) >= 0) {
      std::memcpy(e.Name, name, sizeof e.Name);
      StoreElement(data, e);
    }
  } else if (direction == TF_SETDATA) {
    char name[sizeof e.Name + 1] = {};
    std::memcpy(name, e.Name, sizeof e.Name);  // a Name without terminator stops at 32
    SetWindowText(HWindow, name);
  }
  return sizeof(TDragListData);
}

void TDragListBox::Report(UINT message, LPARAM lParam) {
  if (!Parent || !Parent->HWindow) return;
  TMessage report{Parent->HWindow, message, 0, lParam};
  Parent->GetResponseTable().DispatchMessage(*Parent, report);
}

void TDragListBox::WMLButtonDown(TMessage& msg) {
  DefWndProc(msg);
  Report(WM_DRAGBUTTON, 0);
  Dragging = true;
  SetCapture(HWindow);
}

void TDragListBox::WMMouseMove(TMessage& msg) {
  DefWndProc(msg);
  if (!Dragging) return;
  // Coordinates are signed: under capture a point left of the list can arrive as 0xFFFB and must
  // become -5.
  POINT p{static_cast<std::int16_t>(msg.LParamLo()), static_cast<std::int16_t>(msg.LParamHi())};
  ClientToScreen(HWindow, &p);
  Report(WM_DRAGMOVE, MAKELPARAM(static_cast<std::uint16_t>(p.x), static_cast<std::uint16_t>(p.y)));
}

void TDragListBox::WMLButtonUp(TMessage& msg) {
  DefWndProc(msg);
  Report(WM_DRAGBUTTON, 0);
  Dragging = false;
  ReleaseCapture();
}
