// TListBox: the object of a list box.
//
// Transfer element: TListBoxData, 6 bytes. Setting empties the list, adds the texts of
// the name list named by Strings (NameListFromHandle; none for an unknown handle) in
// order and selects entry Selection (nothing when it is out of range). Getting stores
// only the selection, -1 when none.
#pragma once

#include <string>

#include "objects/TControl.h"

class TListBox : public TControl {
 public:
  TListBox(TWindowsObject* parent, int resourceId);

  // The index the string went to, or a negative LB_ERR / LB_ERRSPACE.
  int AddString(const char* text);
  int InsertString(const char* text, int index);
  int DeleteString(int index);
  void ClearList();
  int GetCount() const;
  // The length of item index's text, -1 for a bad index.
  int GetStringLen(int index) const;
  // The text of item index, empty for a bad index.
  std::string GetString(int index) const;
  // The selected index, -1 when none.
  int GetSelIndex() const;
  // Selects index (-1 or an index out of range: no selection); false when nothing is
  // selected afterwards although index asked for an item.
  bool SetSelIndex(int index);
  // Copies at most maxChars characters of the selected text and a terminator into
  // buffer (which holds maxChars + 1 bytes); returns the count copied, or -1 and copies
  // nothing when no item is selected.
  int GetSelString(char* buffer, int maxChars) const;

  std::size_t Transfer(void* data, int direction) override;
};
