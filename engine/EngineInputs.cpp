// Storage of the engine inputs and the two helpers that derive them.
#include "engine/EngineInputs.h"

TSettings LiveSettings = BuiltInSettings();
HDC CurrentDC;
Fixed ScreenCentreX = 0;
Fixed ScreenCentreY = 0;
Fixed ScreenRadius = 0;
std::uint16_t CentreQuarterX = 0;
std::uint16_t CentreQuarterY = 0;
Fixed MouseX = 0;
Fixed MouseY = 0;
std::uint16_t SidesCumulative[10] = {};
std::uint16_t SidesTotal = 0;
std::uint16_t NumColours = 0;
HPEN PenTable[256] = {};
Fixed AmplitudeX = 0;
Fixed AmplitudeY = 0;

namespace {

// The integer part is made unsigned before the shift, so zeros come in from the top; a centre of
// 319 gives 79.
std::uint16_t Quarter(Fixed centre) {
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(IntPart(centre)) >> 2);
}

}  // namespace

// The pens and the surface are only forgotten here, not deleted, so whoever created them must
// release them first or the handles are lost.
void ResetEngineInputs() {
  LiveSettings = BuiltInSettings();
  CurrentDC = HDC();
  ScreenCentreX = ScreenCentreY = ScreenRadius = 0;
  CentreQuarterX = CentreQuarterY = 0;
  MouseX = MouseY = 0;
  for (std::uint16_t& s : SidesCumulative) s = 0;
  SidesTotal = 0;
  NumColours = 0;
  for (HPEN& p : PenTable) p = HPEN();
  AmplitudeX = AmplitudeY = 0;
}

void SetScreenGeometry(int width, int height) {
  // Integer division truncates towards zero, so a width of 0 gives centre 0 rather than -1.
  ScreenCentreX = FromInt((width - 1) / 2);
  ScreenCentreY = FromInt((height - 1) / 2);
  ScreenRadius = ScreenCentreX > ScreenCentreY ? ScreenCentreY : ScreenCentreX;
  CentreQuarterX = Quarter(ScreenCentreX);
  CentreQuarterY = Quarter(ScreenCentreY);
}

void BuildSidesTable(const TSettings& settings) {
  SidesTotal = 0;
  for (int k = 0; k < 10; ++k) {
    // Positions hold negated weights, so subtracting adds them: positions -3 and -5 make the first
    // two entries 3 and 8.
    SidesTotal = static_cast<std::uint16_t>(SidesTotal - settings.SideWeights[k].Position);
    SidesCumulative[k] = SidesTotal;
  }
}
