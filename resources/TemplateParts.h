// Building blocks for the dialog templates: one call per control, so that a template reads
// as a table of position, size, id and text. Each control that is not a later member of a
// radio group starts a group of its own (see ControlTemplate in platform/res/Resources.h).
#pragma once

#include "platform/res/Resources.h"

namespace parts {

constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;
constexpr DWORD Hidden = WS_CHILD;

// A grey 3-D panel or frame ("BorShade").
inline ControlTemplate Shade(int x, int y, int cx, int cy, DWORD shade = SHADE_GROUP, int id = -1) {
  return {"BorShade", "", id, x, y, cx, cy, Shown | WS_GROUP | shade};
}

// A line of text on the grey background ("BorStatic"), 8 units high unless told otherwise.
inline ControlTemplate Label(const char* text, int x, int y, int cx, DWORD align = SS_LEFT, int id = -1, int cy = 8) {
  return {"BorStatic", text, id, x, y, cx, cy, Shown | WS_GROUP | align};
}

// A plain static control (text, icon or black rectangle).
inline ControlTemplate Static(const char* text, int id, int x, int y, int cx, int cy, DWORD style) {
  return {"static", text, id, x, y, cx, cy, Shown | WS_GROUP | style};
}

// Scroll bars: horizontal 62 x 9 unless told otherwise.
inline ControlTemplate HBar(int id, int x, int y, int cx = 62, int cy = 9) {
  return {"scrollbar", "", id, x, y, cx, cy, Shown | WS_GROUP | WS_TABSTOP | SBS_HORZ};
}
inline ControlTemplate VBar(int id, int x, int y, int cx, int cy) {
  return {"scrollbar", "", id, x, y, cx, cy, Shown | WS_GROUP | WS_TABSTOP | SBS_VERT};
}

// Check boxes and radio buttons check themselves when clicked; 10 units high.
inline ControlTemplate Check(int id, const char* text, int x, int y, int cx, DWORD shown = Shown) {
  return {"BorCheck", text, id, x, y, cx, 10, shown | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX};
}
enum class Member { First, Next };
inline ControlTemplate Radio(int id, const char* text, int x, int y, int cx, Member m) {
  DWORD group = m == Member::First ? WS_GROUP | WS_TABSTOP : 0;
  return {"BorRadio", text, id, x, y, cx, 10, Shown | group | BS_AUTORADIOBUTTON};
}

// Push buttons: "BorBtn" in the grey dialogs.
inline ControlTemplate Button(int id, const char* text, int x, int y, int cx, int cy, DWORD kind = BS_PUSHBUTTON,
                              DWORD shown = Shown) {
  return {"BorBtn", text, id, x, y, cx, cy, shown | WS_GROUP | WS_TABSTOP | kind};
}

}  // namespace parts
