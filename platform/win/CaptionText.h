// The title text of a caption bar, centred in the bar.
#pragma once

#include <string>

#include "platform/Types.h"
#include "platform/gdi/Surface.h"

void DrawCaptionText(Surface& surface, RECT bar, const std::string& text, std::uint8_t colour);

// The width in pixels a caption bar needs to show text whole: the text in the caption
// font and the bar's margins.
int CaptionTextWidth(const std::string& text);
