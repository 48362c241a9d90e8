#include "platform/win/Erase.h"

bool EraseWithBrush(HDC dc, RECT rect, HBRUSH brush) {
  (void)dc; (void)rect; (void)brush;
  return false;
}
