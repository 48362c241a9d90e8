/*
 * Copies text byte by byte, escaping control bytes and doubling backslashes so that literal text
 * cannot pass for an escape.
 */
#include "platform/TerminalText.h"

std::string PrintableText(std::string_view text) {
  static const char Hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Plain char may be signed: 0x9B would be negative and miss the 0x80 to 0x9F test.
    const auto b = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (b < 0x20 || b == 0x7F || (b >= 0x80 && b < 0xA0)) {
      out += "\\x";
      out += Hex[b >> 4];
      out += Hex[b & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}
