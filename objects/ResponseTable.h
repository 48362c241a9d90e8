// Response tables: which method of a window object answers which message. One table per
// class, written as a table in the class's source file:
//
//   const ResponseTable<TSettingsDialog, TCentredDialog> TSettingsDialog::Responses{
//       {OnCommand(1600), &TSettingsDialog::LoadSettings},
//       {OnNotify(1402), &TSettingsDialog::PaletteListNotify},
//       {OnMessage(WM_ENTERIDLE), &TSettingsDialog::WMEnterIdle},
//   };
//   const TResponseTable& TSettingsDialog::GetResponseTable() const { return Responses; }
//
// Three kinds of key:
//   OnMessage(number)  a window message by its number; it takes the message whole.
//   OnCommand(id)      a command: WM_COMMAND with that id and notification code 0 (a push
//                      button's click, or a command another window sends with lParam 0).
//   OnNotify(id)       every report of the child control with that id: its WM_COMMAND
//                      notifications (LBN_SELCHANGE, LBN_DBLCLK, BN_CLICKED ...) and, for
//                      a scroll bar, its WM_HSCROLL / WM_VSCROLL after the scroll-bar object
//                      has moved the thumb. OnNotify(id, code) takes one notification code.
//
// A class's table falls back to its base class's table (the second template argument),
// so a derived class lists only what it adds or answers differently.
#pragma once

#include <initializer_list>
#include <vector>

#include "objects/TMessage.h"

struct ResponseKey {
  enum class Kind { Message, Command, Notify };
  static constexpr int AnyCode = -1;

  Kind kind = Kind::Message;
  int value = 0;       // message number or control id
  int code = AnyCode;  // OnNotify: the notification code, or AnyCode
};

constexpr ResponseKey OnMessage(UINT message) { return {ResponseKey::Kind::Message, message, ResponseKey::AnyCode}; }
constexpr ResponseKey OnCommand(int id) { return {ResponseKey::Kind::Command, id, 0}; }
constexpr ResponseKey OnNotify(int id, int code = ResponseKey::AnyCode) {
  return {ResponseKey::Kind::Notify, id, code};
}

class TWindowsObject;

// The part of a table that dispatch sees.
class TResponseTable {
 public:
  explicit TResponseTable(const TResponseTable* base) : Base(base) {}
  virtual ~TResponseTable() = default;

  // Runs the response for this message number on `object`, looking in this table and then
  // in the base tables; false when none answers it.
  bool DispatchMessage(TWindowsObject& object, TMessage& msg) const;
  // Runs the best response for a WM_COMMAND-style report from control `id` with
  // notification `code`; `fromChild` is false for a command that no control sent (only
  // OnCommand keys answer those). False when none answers it.
  bool DispatchControl(TWindowsObject& object, int id, int code, bool fromChild, TMessage& msg) const;

  const TResponseTable* const Base;

 protected:
  // Index of the matching entry in this table alone, or -1.
  virtual int FindEntry(const ResponseKey& key) const = 0;
  virtual void Invoke(int entry, TWindowsObject& object, TMessage& msg) const = 0;
  // Finds key in this table or a base table and runs it.
  bool Run(const ResponseKey& key, TWindowsObject& object, TMessage& msg) const;
  // Finds key in this table alone and runs it.
  bool RunHere(const ResponseKey& key, TWindowsObject& object, TMessage& msg) const;
};

// The root table: answers nothing.
class TEmptyResponseTable : public TResponseTable {
 public:
  TEmptyResponseTable() : TResponseTable(nullptr) {}

 protected:
  int FindEntry(const ResponseKey&) const override { return -1; }
  void Invoke(int, TWindowsObject&, TMessage&) const override {}
};

template <class T, class BaseClass>
class ResponseTable : public TResponseTable {
 public:
  using Handler = void (T::*)(TMessage&);
  struct Entry {
    ResponseKey Key;
    Handler Method;
  };

  ResponseTable(std::initializer_list<Entry> entries) : TResponseTable(&BaseClass::Responses), entries_(entries) {}

 protected:
  int FindEntry(const ResponseKey& key) const override {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const ResponseKey& k = entries_[i].Key;
      if (k.kind == key.kind && k.value == key.value && k.code == key.code) return static_cast<int>(i);
    }
    return -1;
  }
  void Invoke(int entry, TWindowsObject& object, TMessage& msg) const override {
    (static_cast<T&>(object).*entries_[static_cast<std::size_t>(entry)].Method)(msg);
  }

 private:
  std::vector<Entry> entries_;
};
