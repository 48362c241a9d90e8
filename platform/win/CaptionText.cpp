#include "platform/win/CaptionText.h"

void DrawCaptionText(Surface& surface, RECT bar, const std::string& text, std::uint8_t colour) {
  (void)surface; (void)bar; (void)text; (void)colour;
}
