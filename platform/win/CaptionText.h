// The title text of a caption bar, centred in the bar.
#pragma once

#include <string>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

void DrawCaptionText(Surface& surface, RECT bar, const std::string& text, std::uint8_t colour);
