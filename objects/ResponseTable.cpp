#include "objects/ResponseTable.h"

bool TResponseTable::RunHere(const ResponseKey& key, TWindowsObject& object, TMessage& msg) const {
  int entry = FindEntry(key);
  if (entry < 0) return false;
  Invoke(entry, object, msg);
  return true;
}

bool TResponseTable::Run(const ResponseKey& key, TWindowsObject& object, TMessage& msg) const {
  for (const TResponseTable* t = this; t; t = t->Base)
    if (t->RunHere(key, object, msg)) return true;
  return false;
}

bool TResponseTable::DispatchMessage(TWindowsObject& object, TMessage& msg) const {
  return Run(OnMessage(msg.Message), object, msg);
}

bool TResponseTable::DispatchControl(TWindowsObject& object, int id, int code, bool fromChild, TMessage& msg) const {
  // The most derived table that has any answer wins; within one table the most specific
  // key does: the exact notification, any notification, then the plain command.
  for (const TResponseTable* t = this; t; t = t->Base) {
    if (fromChild && code >= 0 && t->RunHere(OnNotify(id, code), object, msg)) return true;
    if (fromChild && t->RunHere(OnNotify(id), object, msg)) return true;
    if (code == 0 && t->RunHere(OnCommand(id), object, msg)) return true;
  }
  return false;
}
