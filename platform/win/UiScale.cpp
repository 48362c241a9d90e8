#include "platform/win/UiScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/TerminalText.h"
#include "platform/backend/Backend.h"
#include "platform/win/Host.h"
#include "platform/win/NonClient.h"

namespace {

constexpr int MaxScale = 4;  // the non-client metrics grow up to 400 %

// A positive number written whole, as in "2"; nothing for anything else.
std::optional<int> WholeNumber(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*end != '\0' || v < 1 || v > 1000) return std::nullopt;
  return static_cast<int>(v);
}

// A positive number, whole or not, rounded to the nearest whole step (at least 1).
std::optional<int> RoundedFactor(const char* text) {
  if (!text || !*text) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (*end != '\0' || !(v > 0) || v > 1000) return std::nullopt;
  return std::max(1, static_cast<int>(std::lround(v)));
}

// The largest scale at which the settings dialog (about 565 x 440 pixels at scale 1) still
// fits the display.
int FittingScale(int width, int height) { return std::max(1, std::min(width / 640, height / 480)); }

}  // namespace

int UiScaleFor(int screenWidth, int screenHeight) {
  // Whole steps keep one-pixel lines and bevels crisp.
  int byWidth = screenWidth / 1920, byHeight = screenHeight / 1080;
  return std::clamp(std::min(byWidth, byHeight), 1, MaxScale);
}

ScaleChoice ChooseUiScale(const ScaleSources& s) {
  ScaleChoice choice;
  if (s.quorbsScale && *s.quorbsScale) {
    if (auto own = WholeNumber(s.quorbsScale); own && *own <= MaxScale) {
      choice.scale = *own;
      return choice;
    }
    choice.problem = std::string("QUORBS_SCALE=") + s.quorbsScale + " is not a whole number 1 to " +
                     std::to_string(MaxScale) + "; the desktop's scale is used";
  }
  std::optional<int> desktop = WholeNumber(s.gdkScale);
  if (!desktop) desktop = RoundedFactor(s.qtScaleFactor);
  if (!desktop && s.xftDpi > 0) desktop = std::max(1, (s.xftDpi + 48) / 96);
  if (desktop) {
    choice.scale = std::clamp(*desktop, 1, std::min(MaxScale, FittingScale(s.displayWidth, s.displayHeight)));
    return choice;
  }
  choice.scale = UiScaleFor(s.displayWidth, s.displayHeight);
  return choice;
}

int UiScale() { return UiScaleOn(GetSystemMetrics(SM_CXDISPLAY), GetSystemMetrics(SM_CYDISPLAY)); }

int UiScaleOn(int displayWidth, int displayHeight) {
  ScaleSources s;
  s.quorbsScale = std::getenv("QUORBS_SCALE");
  s.gdkScale = std::getenv("GDK_SCALE");
  s.qtScaleFactor = std::getenv("QT_SCALE_FACTOR");
  s.xftDpi = Host().DesktopDpi();
  s.displayWidth = displayWidth;
  s.displayHeight = displayHeight;
  const ScaleChoice choice = ChooseUiScale(s);
  static bool reported = false;
  if (!choice.problem.empty() && !reported) {
    std::fprintf(stderr, "quorbs: %s\n", PrintableText(choice.problem).c_str());
    reported = true;
  }
  return choice.scale;
}
