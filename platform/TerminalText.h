// Text from a file, an argument or the environment, made safe to write to a terminal or
// a log: a control byte (C0, DEL or C1) could move the cursor, clear the screen or set a
// window title there, so it is written as a visible escape instead.
#pragma once

#include <string>
#include <string_view>

// Tab, line end and carriage return as \t \n \r, a backslash as \\, every other control
// byte as \xHH; all else as it is. "a\x1b[2J" gives the 8 characters a\x1b[2J.
std::string PrintableText(std::string_view text);
