/*
 * Turns calls into list box messages and moves the selection and the texts between the control and
 * a transfer element. DeleteString and the text getters check an index against GetCount, which is
 * 0 without a window, so then they refuse every index.
 */
#include "objects/TListBox.h"

#include <algorithm>
#include <cstring>

#include "objects/TNameList.h"
#include "objects/TransferElements.h"
#include "platform/controls/ControlMessages.h"

TListBox::TListBox(TWindowsObject* parent, int resourceId) : TControl(parent, resourceId) {}

int TListBox::AddString(const char* text) {
  return HWindow ? static_cast<int>(Send(LB_ADDSTRING, 0, PtrParam(text))) : LB_ERR;
}

int TListBox::InsertString(const char* text, int index) {
  return HWindow ? static_cast<int>(Send(LB_INSERTSTRING, static_cast<WPARAM>(index), PtrParam(text))) : LB_ERR;
}

int TListBox::DeleteString(int index) {
  if (index < 0 || index >= GetCount()) return LB_ERR;
  return static_cast<int>(Send(LB_DELETESTRING, static_cast<WPARAM>(index)));
}

void TListBox::ClearList() { Send(LB_RESETCONTENT); }

int TListBox::GetCount() const { return HWindow ? static_cast<int>(Send(LB_GETCOUNT)) : 0; }

int TListBox::GetStringLen(int index) const {
  if (index < 0 || index >= GetCount()) return -1;
  return static_cast<int>(Send(LB_GETTEXTLEN, static_cast<WPARAM>(index)));
}

std::string TListBox::GetString(int index) const {
  int length = GetStringLen(index);
  if (length < 0) return {};
  // LB_GETTEXT writes a terminator too, hence the extra byte; the resize below drops it and turns
  // a negative error into an empty text.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  int got = static_cast<int>(Send(LB_GETTEXT, static_cast<WPARAM>(index), PtrParam(text.data())));
  text.resize(static_cast<std::size_t>(std::clamp(got, 0, length)));
  return text;
}

int TListBox::GetSelIndex() const {
  if (!HWindow) return -1;
  int index = static_cast<int>(Send(LB_GETCURSEL));
  return index >= 0 && index < GetCount() ? index : -1;
}

bool TListBox::SetSelIndex(int index) {
  // In a list of 3, -1 clears the selection and returns true, while 3 clears it and returns false.
  if (index < 0 || index >= GetCount()) {
    Send(LB_SETCURSEL, 0xFFFF);
    return index < 0;
  }
  Send(LB_SETCURSEL, static_cast<WPARAM>(index));
  return GetSelIndex() == index;
}

int TListBox::GetSelString(char* buffer, int maxChars) const {
  int index = GetSelIndex();
  if (index < 0 || !buffer || maxChars < 0) return -1;
  std::string text = GetString(index);
  std::size_t count = std::min(text.size(), static_cast<std::size_t>(maxChars));
  std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<int>(count);
}

std::size_t TListBox::Transfer(void* data, int direction) {
  if (direction == TF_GETDATA) {
    // Loaded first so that Strings goes back unchanged beside the new selection.
    auto e = LoadElement<TListBoxData>(data);
    e.Selection = static_cast<std::int16_t>(GetSelIndex());
    StoreElement(data, e);
  } else if (direction == TF_SETDATA) {
    auto e = LoadElement<TListBoxData>(data);
    ClearList();
    if (const TNameList* names = NameListFromHandle(e.Strings))
      for (int i = 0; i < names->Count(); ++i) AddString(names->At(i)->c_str());
    // Emptying the list drops the selection, and an index is accepted only once its item is there,
    // so this comes after the fill.
    SetSelIndex(e.Selection);
  }
  return sizeof(TListBoxData);
}
