/*
 * Passes the fill to FillRect and hands back its result.
 */
#include "platform/win/Erase.h"

#include "platform/gdi/Shapes.h"

bool EraseWithBrush(HDC dc, RECT rect, HBRUSH brush) { return FillRect(dc, &rect, brush); }
