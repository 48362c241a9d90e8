// Small measures over dialog templates shared by the template tests: rectangles, frames,
// visibility and the width a text needs in the dialog font.
#pragma once

#include <cstring>
#include <string_view>

#include "platform/res/Resources.h"

namespace tmpl {

inline bool IsClass(const ControlTemplate& c, const char* name) { return std::strcmp(c.ClassName, name) == 0; }
inline bool IsVisible(const ControlTemplate& c) { return (c.Style & WS_VISIBLE) != 0; }
inline bool IsRadio(const ControlTemplate& c) { return IsClass(c, "BorRadio"); }

// A panel or frame that other controls sit inside.
inline bool IsFrame(const ControlTemplate& c) {
  if (!IsClass(c, "BorShade")) return false;
  DWORD type = c.Style & SHADE_TYPEMASK;
  return type == SHADE_GROUP || type == SHADE_RAISED;
}

inline bool Overlap(const ControlTemplate& a, const ControlTemplate& b) {
  return a.X < b.X + b.Cx && b.X < a.X + a.Cx && a.Y < b.Y + b.Cy && b.Y < a.Y + a.Cy;
}

inline bool Contains(const ControlTemplate& outer, const ControlTemplate& inner) {
  return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Cx <= outer.X + outer.Cx &&
         inner.Y + inner.Cy <= outer.Y + outer.Cy;
}

// Characters shown: a single '&' marks the next letter as the mnemonic and is not drawn.
inline int ShownChars(std::string_view text, bool prefixes = true) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (prefixes && text[i] == '&' && i + 1 < text.size()) ++i;
    ++n;
  }
  return n;
}

// Width in dialog units a text needs in helv 8 pt: about 4 units per average character and
// 2 to spare; a check box or radio button adds 12 for its box, a push button 2 for its edge.
// 0 when the control shows no single line of text.
inline int NeededWidth(const ControlTemplate& c) {
  if (!*c.Text) return 0;
  bool isStatic = IsClass(c, "static") || IsClass(c, "BorStatic");
  if (isStatic && ((c.Style & SS_TYPEMASK) > SS_RIGHT || c.Cy >= 16)) return 0;  // icon; several lines
  int text = ShownChars(c.Text, !(isStatic && (c.Style & SS_NOPREFIX))) * 4 + 2;
  if (IsClass(c, "BorCheck") || IsClass(c, "BorRadio")) return text + 12;
  if (IsClass(c, "BorBtn") || IsClass(c, "button")) return text + 2;
  if (isStatic) return text;
  return 0;
}

}  // namespace tmpl
