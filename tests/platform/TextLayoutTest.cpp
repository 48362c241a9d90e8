/*
 * Checks how LayoutText splits text into lines and handles ampersand prefixes, with a measuring
 * function passed in so that no font is needed. The layout holds the visible text once; its lines
 * and underlined letters are offsets into that text.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include "platform/gdi/GdiTypes.h"

namespace {

// One pixel per byte keeps the cases readable.
int ByteWidth(std::string_view s) { return static_cast<int>(s.size()); }

// End is exclusive, and the offsets count in Visible, where prefixes are already gone, not in the
// source text.
std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  for (const TextLine& line : l.Lines) out.push_back(l.Visible.substr(line.Begin, line.End - line.Begin));
  return out;
}

// A line may fill the width exactly: "aa bb" measures 5 and stays whole at width 5, but breaks at
// 4. Spaces at a break are dropped, a word wider than the line stays in one piece, and
// DT_SINGLELINE wins over DT_WORDBREAK. Empty text still gives one empty line.
TEST(TextLayout, BreaksLinesAndWordsAsTheFormatAsks) {
  struct Case {
    const char* text;
    unsigned format;
    int width;
    std::vector<std::string> lines;
  } cases[] = {
      {"one line", DT_LEFT, 100, {"one line"}},
      {"a\rb\nc\r\nd", DT_LEFT, 100, {"a", "b", "c", "d"}},
      {"a\r\rb", DT_LEFT, 100, {"a", "", "b"}},
      {"a\rb\nc", DT_SINGLELINE, 100, {"a b c"}},
      {"aa bb cc", DT_WORDBREAK, 5, {"aa bb", "cc"}},
      {"aa bb cc", DT_WORDBREAK, 4, {"aa", "bb", "cc"}},
      {"aa   bb", DT_WORDBREAK, 4, {"aa", "bb"}},
      {"toolongword x", DT_WORDBREAK, 4, {"toolongword", "x"}},
      {"aa bb\rcc dd", DT_WORDBREAK, 5, {"aa bb", "cc dd"}},
      {"aa bb", DT_WORDBREAK | DT_SINGLELINE, 2, {"aa bb"}},
      {"", DT_LEFT, 10, {""}},
      {"", DT_WORDBREAK, 10, {""}},
  };
  for (const Case& c : cases) {
    TextLayout l = LayoutText(c.text, c.format, c.width, ByteWidth);
    EXPECT_EQ(Lines(l), c.lines) << '"' << c.text << "\" width " << c.width;
  }
}

// Offsets are taken after the prefixes are removed, so "&a&b" underlines 0 and 1 of "ab".
TEST(TextLayout, AmpersandPrefixesUnderlineTheNextLetter) {
  struct Case {
    const char* text;
    unsigned format;
    const char* visible;
    std::vector<std::size_t> underlined;
  } cases[] = {
      {"&Load", 0, "Load", {0}}, {"Sa&ve", 0, "Save", {2}},           {"A && B", 0, "A & B", {}},
      {"end&", 0, "end", {}},    {"&Load", DT_NOPREFIX, "&Load", {}}, {"&a&b", 0, "ab", {0, 1}},
  };
  for (const Case& c : cases) {
    TextLayout l = LayoutText(c.text, c.format, 100, ByteWidth);
    EXPECT_EQ(l.Visible, c.visible) << c.text;
    EXPECT_EQ(l.Underlined, c.underlined) << c.text;
  }
}

TEST(TextLayout, Utf8LengthsFollowTheLeadByte) {
  EXPECT_EQ(Utf8Length('a'), 1u);
  EXPECT_EQ(Utf8Length(0xC3), 2u);
  EXPECT_EQ(Utf8Length(0xE2), 3u);
  EXPECT_EQ(Utf8Length(0xF0), 4u);
}

}  // namespace
