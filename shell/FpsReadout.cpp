#include "shell/FpsReadout.h"

#include "about/FormatRate.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Text.h"

void TFpsReadout::Frame(Clock::time_point now) {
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
  TextOut(dc, 4, 2, text_.c_str(), -1);
}
