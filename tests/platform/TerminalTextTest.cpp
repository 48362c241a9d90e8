// Text from files and arguments on its way to a terminal: control bytes become visible
// escapes, everything else stays as it is.
#include <gtest/gtest.h>

#include "platform/TerminalText.h"

namespace {

TEST(TerminalTextTest, ControlBytesAreEscapedAndTheRestKept) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"Preset 03", "Preset 03"},
      {"\x1b[2J", "\\x1b[2J"},                     // clear the screen
      {"\x1b]0;title\x07", "\\x1b]0;title\\x07"},  // set the window title
      {"a\r\nb\tc", "a\\r\\nb\\tc"},               // a forged second line
      {std::string("n\0m", 3), "n\\x00m"},
      {"\x7f\x9b\xa0\xe9", "\\x7f\\x9b\xa0\xe9"},  // DEL and C1 CSI escaped; Latin-1 letters kept
      {"back\\slash", "back\\\\slash"},            // an escape cannot be forged either
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.out;
}

}  // namespace
