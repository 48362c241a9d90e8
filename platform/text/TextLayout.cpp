/*
 * Turns a DrawText string into visible bytes, underline offsets and line ranges without touching a
 * font. Prefix marks are stripped first, so the line ranges count bytes of the stripped text.
 * Widths come from the caller's measure function, which is called for word wrapping alone.
 */
#include "platform/text/TextLayout.h"

#include "platform/gdi/GdiTypes.h"

// A continuation byte (0x80 to 0xBF) counts as 1, so a walk over malformed text still moves on;
// 0xE2 gives 3.
std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

namespace {

void StripPrefixes(std::string_view text, bool prefixes, TextLayout& out) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (prefixes && text[i] == '&') {
      if (i + 1 >= text.size()) break;  // a lone "&" at the end shows nothing
      if (text[i + 1] == '&')
        ++i;
      else {
        // The mark is not copied, so the present size is the offset of the next letter: "E&xit"
        // gives "Exit" and offset 1.
        out.Underlined.push_back(out.Visible.size());
        continue;
      }
    }
    out.Visible += text[i];
  }
}

// Breaks the paragraph [begin, end) of `s` at spaces into lines no wider than `width`.
void WrapParagraph(const std::string& s, std::size_t begin, std::size_t end, int width,
                   const std::function<int(std::string_view)>& measure, std::vector<TextLine>& lines) {
  auto piece = [&](std::size_t a, std::size_t b) { return std::string_view(s).substr(a, b - a); };
  if (begin == end) {
    lines.push_back({begin, end});
    return;
  }
  while (begin < end) {
    std::size_t fit = std::string::npos, pos = begin;
    while (pos < end) {
      std::size_t wordEnd = s.find(' ', pos);
      // A space beyond end belongs to a later paragraph.
      if (wordEnd == std::string::npos || wordEnd > end) wordEnd = end;
      // With one unit per character and width 5, "aa bb cc" takes "aa bb" (5), stops at the whole
      // text (8), and gives [0, 5) and [6, 8).
      if (wordEnd > pos && fit != std::string::npos && measure(piece(begin, wordEnd)) > width) break;
      if (wordEnd > pos) fit = wordEnd;  // the first word always stays on the line
      pos = wordEnd + 1;
    }
    if (fit == std::string::npos) fit = end;  // only spaces left
    lines.push_back({begin, fit});
    begin = fit;
    while (begin < end && s[begin] == ' ') ++begin;
  }
}

}  // namespace

TextLayout LayoutText(std::string_view text, unsigned format, int width,
                      const std::function<int(std::string_view)>& measure) {
  TextLayout out;
  StripPrefixes(text, !(format & DT_NOPREFIX), out);
  std::string& s = out.Visible;
  if (format & DT_SINGLELINE) {
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    out.Lines.push_back({0, s.size()});
    return out;
  }
  std::size_t begin = 0;
  for (;;) {
    std::size_t brk = s.find_first_of("\r\n", begin);
    std::size_t end = brk == std::string::npos ? s.size() : brk;
    if (format & DT_WORDBREAK)
      WrapParagraph(s, begin, end, width, measure, out.Lines);
    else
      out.Lines.push_back({begin, end});
    // Tested after the push, so an empty text gives one empty line and a text ending in a break
    // gets a last empty one.
    if (brk == std::string::npos) break;
    begin = brk + 1;
    // The pair is one break: "a\r\nb" gives [0, 1) and [3, 4).
    if (s[brk] == '\r' && begin < s.size() && s[begin] == '\n') ++begin;
  }
  return out;
}
