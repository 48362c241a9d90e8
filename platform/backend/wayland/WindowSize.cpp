#include "platform/backend/wayland/WindowSize.h"

#include <algorithm>

namespace {

int Scaled(long long units, std::uint32_t scale120) { return static_cast<int>((units * scale120 + 60) / 120); }
int Unscaled(long long pixels, std::uint32_t scale120) {
  return std::max(1, static_cast<int>((pixels * 120 + scale120 / 2) / scale120));
}

}  // namespace

WindowSize SizeOfWindow(const WindowSizeInput& in) {
  WindowSize s;
  s.scale120 = std::max<std::uint32_t>(in.scale120, 1);
  if (in.fixedWidth > 0 && in.fixedHeight > 0) {
    // The pixels are given; a whole scale that does not divide them would blur them, so
    // they are drawn at scale 1 then.
    const std::uint32_t whole = std::max<std::uint32_t>(s.scale120 / 120, 1);
    if (!in.fractional && (in.fixedWidth % whole != 0 || in.fixedHeight % whole != 0 || s.scale120 % 120 != 0))
      s.scale120 = 120;
    s.pixelWidth = in.fixedWidth;
    s.pixelHeight = in.fixedHeight;
    s.unitWidth = Unscaled(in.fixedWidth, s.scale120);
    s.unitHeight = Unscaled(in.fixedHeight, s.scale120);
    return s;
  }
  if (in.configuredWidth > 0 && in.configuredHeight > 0) {
    s.unitWidth = in.configuredWidth;
    s.unitHeight = in.configuredHeight;
  } else if (in.resizable) {
    s.unitWidth = in.chosenWidth;
    s.unitHeight = in.chosenHeight;
  } else {
    s.unitWidth = in.outputWidth;
    s.unitHeight = in.outputHeight;
  }
  s.pixelWidth = Scaled(s.unitWidth, s.scale120);
  s.pixelHeight = Scaled(s.unitHeight, s.scale120);
  return s;
}
