/*
 * Counts frames between two clock readings and turns them into a rate at most twice a second;
 * drawing only shows the text last made.
 */
#include "shell/FpsReadout.h"

#include "about/FormatRate.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/UiScale.h"

namespace {

// The program's own 13-pixel font at the UI scale, made again when the scale changes.
HFONT ReadoutFont(int scale) {
  static HFONT font;
  static int madeFor = 0;
  if (scale != madeFor) {
    if (font) DeleteObject(font);
    font = CreateFont(-13 * scale, FW_NORMAL, "System");
    madeFor = scale;
  }
  return font;
}

}  // namespace

void TFpsReadout::Frame(Clock::time_point now) {
  // The first call only starts the clock, since no interval lies before its frame. After it, 30
  // frames in 0.5 s give 60.
  if (frames_ < 0) {
    since_ = now;
    frames_ = 0;
    return;
  }
  ++frames_;
  const double seconds = std::chrono::duration<double>(now - since_).count();
  if (seconds < 0.5) return;
  text_ = FormatRate(static_cast<float>(frames_ / seconds)) + " fps";
  since_ = now;
  frames_ = 0;
}

void TFpsReadout::Draw(HDC dc) const {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SetTextColor(dc, RGB(255, 255, 255));
  const int scale = UiScale();
  HFONT font = ReadoutFont(scale);
  HFONT old = font ? SelectObject(dc, font) : HFONT();
  TextOut(dc, 4 * scale, 2 * scale, text_.c_str(), -1);
  // The font must leave dc here, because ReadoutFont may delete it at the next scale change.
  if (old) SelectObject(dc, old);
}
