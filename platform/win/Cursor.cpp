/*
 * Keeps cursor pictures behind handles and tells the host which one to show. Pictures come from
 * character art, either built in or registered by name; LoadCursor copies one into the handle
 * table and remembers the handle, and SetCursor makes it current. The host gets a copy grown to
 * the UI scale, while the table keeps the picture at its own size. All of this shares one
 * process-wide state, which ForgetCursors empties.
 */
#include "platform/win/Cursor.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "platform/HandleTable.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/UiScale.h"
#include "platform/win/WindowState.h"

namespace {

struct CursorState {
  HandleTable<HCURSOR, CursorImage> table;
  std::map<std::string, CursorImage> resources;  // registered by name (lower case)
  std::map<std::string, HCURSOR> loaded;         // "sys:" or "res:" + lower-case name
  HCURSOR current;
  CursorImage shown;  // the current cursor at the UI scale, as the host has it
};

CursorState& State() {
  static CursorState s;
  return s;
}

std::string Lower(const char* s) {
  std::string k = s ? s : "";
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return std::tolower(c); });
  return k;
}

// Each row is 4 bytes with the leftmost pixel in the high bit: x = 10, y = 2 is byte 9, bit 0x20.
// Nothing is range-checked here, so callers keep x and y within 0 to 31.
void Set(CursorImage& c, int x, int y, bool andBit, bool xorBit) {
  int byte = y * 4 + x / 8;
  std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
  c.andMask[byte] = static_cast<std::uint8_t>(andBit ? c.andMask[byte] | bit : c.andMask[byte] & ~bit);
  c.xorMask[byte] = static_cast<std::uint8_t>(xorBit ? c.xorMask[byte] | bit : c.xorMask[byte] & ~bit);
}

const char* const ArrowArt[] = {"#",        "##",       "#o#",       "#oo#",       "#ooo#",       "#oooo#",
                                "#ooooo#",  "#oooooo#", "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",
                                "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#",  "      ##"};
const char* const WaitArt[] = {"###########", "#ooooooooo#", " #ooooooo# ", " #ooooooo# ", "  #ooooo#  ",
                               "   #ooo#   ", "    #o#    ", "   #ooo#   ", "  #ooooo#  ", " #ooooooo# ",
                               " #ooooooo# ", "#ooooooooo#", "###########"};
const char* const IBeamArt[] = {"###.###", "...#...", "...#...", "...#...", "...#...", "...#...",
                                "...#...", "...#...", "...#...", "...#...", "###.###"};
const char* const CrossArt[] = {"....~....", "....~....", "....~....", "....~....", "~~~~~~~~~",
                                "....~....", "....~....", "....~....", "....~...."};

bool SystemCursor(const std::string& id, CursorImage* out) {
  // The row count must match the art array, since CursorFromArt reads that many pointers. Art and
  // hot spot belong together: (3, 5) is the middle of the I-beam's stem.
  if (id == "#32512")
    *out = CursorFromArt(ArrowArt, 17, 0, 0);
  else if (id == "#32513")
    *out = CursorFromArt(IBeamArt, 11, 3, 5);
  else if (id == "#32514")
    *out = CursorFromArt(WaitArt, 13, 5, 6);
  else if (id == "#32515")
    *out = CursorFromArt(CrossArt, 9, 4, 4);
  else
    return false;
  return true;
}

}  // namespace

HINSTANCE ProgramInstance() { return HINSTANCE(1); }

CursorImage ScaledCursor(const CursorImage& image, int scale) {
  if (scale <= 1) return image;
  constexpr int Size = CursorImage::Size;
  // A pixel is transparent when its AND bit is set and its XOR bit clear; any other pair is drawn.
  // The two bits are handed back so that the copy below can repeat them.
  auto drawn = [&](int x, int y, bool* keep, bool* flip) {
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
    *keep = image.andMask[y * 4 + x / 8] & bit;
    *flip = image.xorMask[y * 4 + x / 8] & bit;
    return !(*keep && !*flip);
  };
  // The drawn part's bounds, [x0, x1) x [y0, y1).
  int x0 = Size, y0 = Size, x1 = 0, y1 = 0;
  bool keep, flip;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x)
      if (drawn(x, y, &keep, &flip)) {
        x0 = std::min(x0, x);
        x1 = std::max(x1, x + 1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y + 1);
      }
  if (x0 >= x1) return image;  // nothing drawn: a hidden cursor stays hidden
  // Grown about the hot spot, then moved to fit the cell; what cannot fit is cut on the
  // side away from the hot spot.
  auto place = [&](int lo, int hi, int hot) {
    // With lo = 20, hi = 30, hot = 20 and scale 2, extent is 20 and room 12; the wanted start 20
    // is clamped to 12, so the picture ends at 32. When the picture is larger than the cell, room
    // is negative and the start lies between room and 0.
    const int extent = (hi - lo) * scale, room = Size - extent;
    return std::clamp(hot - (hot - lo) * scale, std::min(0, room), std::max(0, room));
  };
  const int left = place(x0, x1, image.hotX), top = place(y0, y1, image.hotY);
  CursorImage out;
  out.andMask.fill(0xFF);
  out.xorMask.fill(0x00);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      if (!drawn(x, y, &keep, &flip)) continue;
      const int tx0 = left + (x - x0) * scale, ty0 = top + (y - y0) * scale;
      // Each source pixel becomes a scale x scale block, clipped to the cell because Set would
      // write outside the masks.
      for (int ty = std::max(0, ty0); ty < std::min(Size, ty0 + scale); ++ty)
        for (int tx = std::max(0, tx0); tx < std::min(Size, tx0 + scale); ++tx) Set(out, tx, ty, keep, flip);
    }
  // The hot spot moves with the picture. The clamp matters when it lies outside the drawn part or
  // its block is cut off.
  out.hotX = std::clamp(left + (image.hotX - x0) * scale, 0, Size - 1);
  out.hotY = std::clamp(top + (image.hotY - y0) * scale, 0, Size - 1);
  return out;
}

const CursorImage* ShownCursorImage(HCURSOR cursor) { return ShownCursorImage(cursor, UiScale()); }

const CursorImage* ShownCursorImage(HCURSOR cursor, int scale) {
  CursorState& s = State();
  const CursorImage* image = s.table.Get(cursor);
  if (!image) return nullptr;
  // One buffer serves every call, so the returned picture lasts only until the next call or
  // ForgetCursors.
  s.shown = ScaledCursor(*image, scale);
  return &s.shown;
}

CursorImage CursorFromArt(const char* const* rows, int rowCount, int hotX, int hotY) {
  CursorImage c;
  // AND 1 with XOR 0 is transparent, so short or null rows need no further work.
  c.andMask.fill(0xFF);
  c.xorMask.fill(0x00);
  c.hotX = std::clamp(hotX, 0, CursorImage::Size - 1);
  c.hotY = std::clamp(hotY, 0, CursorImage::Size - 1);
  for (int y = 0; y < std::min(rowCount, CursorImage::Size); ++y) {
    const char* row = rows[y];
    if (!row) continue;
    for (int x = 0; x < CursorImage::Size && row[x]; ++x) {
      // As AND / XOR bits, black is 0 / 0, white 0 / 1 and inverted 1 / 1.
      switch (row[x]) {
        case '#': Set(c, x, y, false, false); break;
        case 'o': Set(c, x, y, false, true); break;
        case '~': Set(c, x, y, true, true); break;
        default: break;
      }
    }
  }
  return c;
}

bool RegisterCursorResource(const char* name, const CursorImage& image) {
  if (!name || !*name) return false;
  if (image.hotX < 0 || image.hotX >= CursorImage::Size || image.hotY < 0 || image.hotY >= CursorImage::Size)
    return false;
  CursorState& s = State();
  std::string key = Lower(name);
  s.resources[key] = image;
  // A handle already given out for the name shows the new picture too.
  if (auto it = s.loaded.find("res:" + key); it != s.loaded.end())
    if (CursorImage* c = s.table.Get(it->second)) *c = image;
  return true;
}

HCURSOR LoadCursor(HINSTANCE instance, const char* name) {
  if (!name) return HCURSOR();
  CursorState& s = State();
  std::string key = Lower(name);
  // The prefix keeps a resource named "#32512" apart from the system cursor of that name.
  std::string cacheKey = (instance ? "res:" : "sys:") + key;
  // A remembered handle counts only while the table still knows it; otherwise a new one is made
  // and replaces it.
  if (auto it = s.loaded.find(cacheKey); it != s.loaded.end() && s.table.Get(it->second)) return it->second;
  CursorImage image;
  if (instance) {
    auto it = s.resources.find(key);
    if (it == s.resources.end()) return HCURSOR();
    image = it->second;
  } else if (!SystemCursor(key, &image)) {
    return HCURSOR();
  }
  // The handle owns a copy of the picture. A failed Add is not remembered, so a later call tries
  // again.
  HCURSOR h = s.table.Add(std::make_unique<CursorImage>(image));
  if (h) s.loaded[cacheKey] = h;
  return h;
}

HCURSOR SetCursor(HCURSOR cursor) {
  CursorState& s = State();
  HCURSOR old = s.current;
  const CursorImage* image = s.table.Get(cursor);
  // 0 has no picture either but is a valid request, to hide the cursor.
  if (cursor && !image) return old;  // a bad handle changes nothing
  if (cursor == old) return old;
  // Recorded even before the host runs, because Host() reads it through GetCursor when it starts.
  // Calling Host() here without the check would start the backend.
  s.current = cursor;
  if (HostStarted()) Host().SetCursor(ShownCursorImage(cursor));  // else shown when the host starts
  return old;
}

HCURSOR GetCursor() { return State().current; }

const CursorImage* GetCursorImage(HCURSOR cursor) { return State().table.Get(cursor); }

void RefreshCursor() {
  // The hovered window may be gone by now. It is asked through WM_SETCURSOR, so its own procedure
  // can still choose a cursor other than the class one.
  HWND h = Ws().hover;
  if (Find(h)) SendMessage(h, WM_SETCURSOR, h.value, MAKELPARAM(1 /* HTCLIENT */, 0x0200));
}

// Registered resources go too, so they must be registered again before LoadCursor can find them.
void ForgetCursors() { State() = CursorState{}; }
