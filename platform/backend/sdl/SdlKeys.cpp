/*
 * Turns an SDL key code into a VK_ code: runs of consecutive codes are mapped by their offset, the
 * rest by a switch, and 0 means no match. Left and right modifiers fold into one code, as do the
 * two Enter keys.
 */
#include "platform/backend/sdl/SdlKeys.h"

#include "platform/Keys.h"

std::uint16_t VirtualKeyFor(SDL_Keycode k) {
  // SDL's letter codes are the lower-case characters and the result is the capital: SDLK_c is 2
  // past SDLK_a and gives 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::uint16_t>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<std::uint16_t>(VK_F1 + (k - SDLK_F1));
  // SDL orders the keypad digits 1 to 9 and then 0, so 0 has its own case below. SDLK_KP_3 gives
  // VK_NUMPAD0 + 1 + 2.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<std::uint16_t>(VK_NUMPAD0 + 1 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    default: return 0;
  }
}
