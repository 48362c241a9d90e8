// TNameList: an unsorted list of owned texts, kept in the order they were added (the
// palette files, the names of a settings file, the merge tool's lists).
//
// Each list registers itself under a non-zero 32-bit handle for as long as it lives, so a
// 4-byte field of a stored record (a list choice's Strings) can name it:
//
//   TNameList names(32, 32);
//   names.Add("Preset 00");
//   choice.Strings = names.Handle();
//   if (TNameList* list = NameListFromHandle(choice.Strings)) ...
//
// Handles are never handed out twice in a run, so a handle of a list that has gone names
// nothing, even after other lists have been made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/TCollection.h"

class TNameList : public TCollection<std::string> {
 public:
  // Init(limit, delta).
  explicit TNameList(int limit = 32, int delta = 32);
  ~TNameList() override;

  // Appends a copy of text, cut at its first zero byte (texts are zero-terminated).
  // False when a fixed-size list is full.
  bool Add(std::string_view text);

  // The text of item index, or an empty view for a bad index.
  std::string_view Text(int index) const;

  // This list's handle; never 0.
  std::uint32_t Handle() const { return handle_; }

 private:
  std::uint32_t handle_;
};

// The live list registered under handle, or null for 0 or a list that no longer exists.
TNameList* NameListFromHandle(std::uint32_t handle);
