// TDragListBox: a list box whose transfer element carries the selected text with the
// selection, and which reports mouse drags to its parent.
//
// Transfer element: TDragListData, 38 bytes: the list box's 6 bytes, then Name[32].
// Getting stores the selection and copies the selected text into Name (at most 31
// characters and a terminator); Name stays as it was when nothing is selected. Setting
// fills the list as a list box does and makes Name the control's window text.
//
// Drag reports (after the list's own handling of the button and the moves):
//   WM_USER + 1 (wParam 0, lParam 0)   when the left button goes down and comes up
//   WM_USER + 2 (lParam: screen point)  each move while the button is down
// They go to the parent object's response table only: a parent without responses for
// them (every dialog so far) is not bothered, and the dialog manager never sees them,
// since WM_USER + 1 is its DM_SETDEFID.
#pragma once

#include "objects/TListBox.h"

constexpr UINT WM_DRAGBUTTON = WM_USER + 1;
constexpr UINT WM_DRAGMOVE = WM_USER + 2;

class TDragListBox : public TListBox {
 public:
  // The object for the list box with this id in the parent dialog's template.
  TDragListBox(TWindowsObject* parent, int resourceId);

  bool Dragging = false;

  std::size_t Transfer(void* data, int direction) override;

  void WMLButtonDown(TMessage& msg);
  void WMMouseMove(TMessage& msg);
  void WMLButtonUp(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TDragListBox, TListBox> Responses;

 private:
  void Report(UINT message, LPARAM lParam);
};
