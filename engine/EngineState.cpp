// The two helpers that derive the engine state's geometry and side-count table.
#include "engine/EngineState.h"

namespace {

std::uint16_t Quarter(Fixed centre) {
  return static_cast<std::uint16_t>(static_cast<std::uint16_t>(IntPart(centre)) >> 2);
}

}  // namespace

// The quarters are derived from the centres just stored, so the centres must be set first.
void TEngineState::SetScreenGeometry(int width, int height) {
  ScreenCentreX = FromInt((width - 1) / 2);
  ScreenCentreY = FromInt((height - 1) / 2);
  ScreenRadius = ScreenCentreX > ScreenCentreY ? ScreenCentreY : ScreenCentreX;
  CentreQuarterX = Quarter(ScreenCentreX);
  CentreQuarterY = Quarter(ScreenCentreY);
}

void TEngineState::BuildSidesTable(const TSettings& settings) {
  SidesTotal = 0;
  for (int k = 0; k < 10; ++k) {
    // Subtracting a negated weight raises the running total; a position of 0 repeats the previous
    // entry, which gives that side count no share of the range.
    SidesTotal = static_cast<std::uint16_t>(SidesTotal - settings.SideWeights[k].Position);
    SidesCumulative[k] = SidesTotal;
  }
}
