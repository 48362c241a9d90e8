// The whole drawing layer in one include: colours, objects, DCs, lines and pixels,
// rectangles, palettes, bitmaps and text.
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
#include "platform/text/Font.h"
#include "platform/text/Text.h"
