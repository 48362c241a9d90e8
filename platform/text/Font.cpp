#include "platform/gdi/Objects.h"

// Fonts arrive with the text rasteriser; until then there is no stock font.
HFONT GetStockFont(int) { return HFONT(); }
