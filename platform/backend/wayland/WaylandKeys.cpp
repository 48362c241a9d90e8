#include "platform/backend/wayland/WaylandKeys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/Keys.h"

std::uint16_t VirtualKeyForSym(std::uint32_t k) {
  // Letters by their upper-case code whatever the shift state, as VK_ codes are.
  if (k >= XKB_KEY_a && k <= XKB_KEY_z) return static_cast<std::uint16_t>('A' + (k - XKB_KEY_a));
  if (k >= XKB_KEY_A && k <= XKB_KEY_Z) return static_cast<std::uint16_t>(k);
  if (k >= XKB_KEY_0 && k <= XKB_KEY_9) return static_cast<std::uint16_t>(k);
  if (k >= XKB_KEY_F1 && k <= XKB_KEY_F12) return static_cast<std::uint16_t>(VK_F1 + (k - XKB_KEY_F1));
  if (k >= XKB_KEY_KP_0 && k <= XKB_KEY_KP_9) return static_cast<std::uint16_t>(VK_NUMPAD0 + (k - XKB_KEY_KP_0));
  switch (k) {
    case XKB_KEY_BackSpace: return VK_BACK;
    case XKB_KEY_Tab:
    case XKB_KEY_ISO_Left_Tab: return VK_TAB;  // Shift+Tab
    case XKB_KEY_Return:
    case XKB_KEY_KP_Enter: return VK_RETURN;
    case XKB_KEY_Shift_L:
    case XKB_KEY_Shift_R: return VK_SHIFT;
    case XKB_KEY_Control_L:
    case XKB_KEY_Control_R: return VK_CONTROL;
    case XKB_KEY_Alt_L:
    case XKB_KEY_Alt_R:
    case XKB_KEY_ISO_Level3_Shift: return VK_MENU;
    case XKB_KEY_Pause: return VK_PAUSE;
    case XKB_KEY_Caps_Lock: return VK_CAPITAL;
    case XKB_KEY_Escape: return VK_ESCAPE;
    case XKB_KEY_space: return VK_SPACE;
    case XKB_KEY_Prior:
    case XKB_KEY_KP_Prior: return VK_PRIOR;
    case XKB_KEY_Next:
    case XKB_KEY_KP_Next: return VK_NEXT;
    case XKB_KEY_End:
    case XKB_KEY_KP_End: return VK_END;
    case XKB_KEY_Home:
    case XKB_KEY_KP_Home: return VK_HOME;
    case XKB_KEY_Left:
    case XKB_KEY_KP_Left: return VK_LEFT;
    case XKB_KEY_Up:
    case XKB_KEY_KP_Up: return VK_UP;
    case XKB_KEY_Right:
    case XKB_KEY_KP_Right: return VK_RIGHT;
    case XKB_KEY_Down:
    case XKB_KEY_KP_Down: return VK_DOWN;
    case XKB_KEY_Insert:
    case XKB_KEY_KP_Insert: return VK_INSERT;
    case XKB_KEY_Delete:
    case XKB_KEY_KP_Delete: return VK_DELETE;
    case XKB_KEY_KP_Multiply: return VK_MULTIPLY;
    case XKB_KEY_KP_Add: return VK_ADD;
    case XKB_KEY_KP_Subtract: return VK_SUBTRACT;
    case XKB_KEY_KP_Decimal: return VK_DECIMAL;
    case XKB_KEY_KP_Divide: return VK_DIVIDE;
    default: return 0;
  }
}

std::uint8_t TypedLatin1(std::uint32_t c) {
  if (c < 32 || c == 127 || c > 255) return 0;
  return static_cast<std::uint8_t>(c);
}
