#include "objects/TNameList.h"

#include <unordered_map>

namespace {

// The live lists by handle. The programs are single-threaded, so no lock.
std::unordered_map<std::uint32_t, TNameList*>& Registry() {
  static std::unordered_map<std::uint32_t, TNameList*> registry;
  return registry;
}

std::uint32_t lastHandle = 0;

// The next handle that is neither 0 nor in use. Counting up through 2^32 values means a
// handle is not reused within any realistic run.
std::uint32_t NewHandle() {
  do {
    ++lastHandle;
  } while (lastHandle == 0 || Registry().count(lastHandle) != 0);
  return lastHandle;
}

}  // namespace

TNameList::TNameList(int limit, int delta) : TCollection<std::string>(limit, delta), handle_(NewHandle()) {
  Registry()[handle_] = this;
}

TNameList::~TNameList() { Registry().erase(handle_); }

bool TNameList::Add(std::string_view text) {
  std::size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  return Insert(std::make_unique<std::string>(text));
}

std::string_view TNameList::Text(int index) const {
  const std::string* item = At(index);
  return item ? std::string_view(*item) : std::string_view();
}

TNameList* NameListFromHandle(std::uint32_t handle) {
  if (handle == 0) return nullptr;
  auto found = Registry().find(handle);
  return found == Registry().end() ? nullptr : found->second;
}
