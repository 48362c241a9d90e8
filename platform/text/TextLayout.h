// How DrawText breaks a text into lines, apart from any font: "&" prefixes (the next
// letter is underlined, "&&" is one "&") unless DT_NOPREFIX; "\r", "\n" and "\r\n" break
// lines unless DT_SINGLELINE (then they show as spaces); DT_WORDBREAK breaks lines at
// spaces so that each fits the width (a word wider than the width keeps a line of its
// own).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TextLine {
  std::size_t Begin = 0, End = 0;  // byte range in Visible
};

struct TextLayout {
  std::string Visible;                  // the text without prefix marks
  std::vector<std::size_t> Underlined;  // byte offsets in Visible of underlined letters
  std::vector<TextLine> Lines;          // at least one (empty) line
};

// Lays out `text` for a DrawText format; `measure` gives the width of a piece of Visible.
TextLayout LayoutText(std::string_view text, unsigned format, int width,
                      const std::function<int(std::string_view)>& measure);

// The length in bytes of the UTF-8 character that starts with `lead`.
std::size_t Utf8Length(unsigned char lead);
