/*
 * Keeps the window classes in a map under lower-cased names, each as a shared ClassRecord that its
 * windows point to through cls. Calls that take a name look the record up in the map; calls that
 * take a window start from Find and go through cls, so a word set through one window changes the
 * class for its other windows too.
 */
#include "platform/win/WindowClass.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/win/Cursor.h"
#include "platform/win/WindowState.h"

namespace {

// "Edit" and "EDIT" both give "edit". A null name gives the empty key, which RegisterClass never
// stores. The unsigned char parameter keeps bytes above 127 from reaching tolower as negative
// numbers.
std::string Key(const char* name) {
  std::string k = name ? name : "";
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
  return k;
}

}  // namespace

std::shared_ptr<ClassRecord> FindClassRecord(const char* name) {
  auto it = Ws().classes.find(Key(name));
  return it == Ws().classes.end() ? nullptr : it->second;
}

bool RegisterClass(const WNDCLASS& wc) {
  if (!wc.lpszClassName || !*wc.lpszClassName || !wc.lpfnWndProc) return false;
  auto& classes = Ws().classes;
  std::string key = Key(wc.lpszClassName);
  if (classes.count(key)) return false;
  auto rec = std::make_shared<ClassRecord>();
  rec->info = wc;
  rec->name = wc.lpszClassName;
  // The caller's string may be gone after this call, so no pointer to it is kept.
  rec->info.lpszClassName = nullptr;  // the stored name is rec->name
  classes[key] = std::move(rec);
  return true;
}

bool UnregisterClass(const char* className) {
  auto& classes = Ws().classes;
  auto it = classes.find(Key(className));
  if (it == classes.end()) return false;
  bool inUse = false;
  // Windows are matched by class record, not by name.
  Ws().windows.ForEach([&](HWND, const Window& w) { inUse = inUse || w.cls == it->second; });
  if (inUse) return false;
  classes.erase(it);
  return true;
}

bool GetClassInfo(const char* className, WNDCLASS* out) {
  auto rec = FindClassRecord(className);
  if (!rec || !out) return false;
  *out = rec->info;
  // This pointer lasts only as long as the record; copy the name before unregistering the class.
  out->lpszClassName = rec->name.c_str();
  return true;
}

std::uint16_t SetClassWord(HWND hwnd, int index, std::uint16_t value) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  WNDCLASS& c = w->cls->info;
  std::uint16_t old = 0;
  switch (index) {
    case GCW_HCURSOR:
      old = c.hCursor.value;
      c.hCursor = HCURSOR(value);
      RefreshCursor();
      break;
    case GCW_HICON:
      old = c.hIcon.value;
      c.hIcon = HICON(value);
      break;
    case GCW_HBRBACKGROUND:
      old = c.hbrBackground.value;
      c.hbrBackground = HBRUSH(value);
      break;
    case GCW_STYLE:
      old = c.style;
      c.style = value;
      break;
    default: return 0;
  }
  return old;
}

std::uint16_t GetClassWord(HWND hwnd, int index) {
  Window* w = Find(hwnd);
  if (!w || !w->cls) return 0;
  const WNDCLASS& c = w->cls->info;
  switch (index) {
    case GCW_HCURSOR: return c.hCursor.value;
    case GCW_HICON: return c.hIcon.value;
    case GCW_HBRBACKGROUND: return c.hbrBackground.value;
    case GCW_STYLE: return c.style;
    default: return 0;
  }
}

int GetClassName(HWND hwnd, char* buffer, int size) {
  Window* w = Find(hwnd);
  if (!w || !w->cls || !buffer || size <= 0) return 0;
  // With size 5 the name "#desktop" is cut to "#des", and the zero goes into buffer[4].
  int n = std::min<int>(size - 1, static_cast<int>(w->cls->name.size()));
  std::memcpy(buffer, w->cls->name.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}
