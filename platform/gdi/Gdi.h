// The whole drawing layer in one include: colours, objects, DCs, lines and pixels,
// rectangles, palettes and bitmaps. Text is a layer above (platform/text/Text.h).
#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Colour.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Lines.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SurfaceDC.h"
