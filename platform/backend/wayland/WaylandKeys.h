// What a Wayland keyboard's keys mean to our windows: xkbcommon key symbols to VK_ codes,
// and a key's character to the Latin-1 character of a WM_CHAR, as the SDL host gives them.
#pragma once

#include <cstdint>

// 0 for keys our windows do not know.
std::uint16_t VirtualKeyForSym(std::uint32_t keysym);

// The Latin-1 character a key typed (its UTF-32 code point from xkbcommon), or 0 for none:
// control characters and characters past Latin-1 type nothing.
std::uint8_t TypedLatin1(std::uint32_t codePoint);
