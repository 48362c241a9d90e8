// Erasing a background with a brush: the one place the window layer asks the drawing
// layer to fill, used by the default WM_ERASEBKGND answer.
#pragma once

#include "platform/Types.h"

// Fills a client rectangle through a DC; false when the DC or the brush is not valid.
bool EraseWithBrush(HDC dc, RECT rect, HBRUSH brush);
