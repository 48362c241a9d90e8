// SDL key codes to VK_ codes.
#pragma once

#include <SDL.h>

#include <cstdint>

// 0 for keys our windows do not know.
std::uint16_t VirtualKeyFor(SDL_Keycode key);
