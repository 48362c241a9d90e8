// The built-in default record.
#include "record/Settings.h"

#include <algorithm>
#include <cstring>

namespace {

// Each scroll triple is Low, High, Position. Value-initialising s first gives any field not set
// below a zero.
constexpr TSettings MakeBuiltInSettings() {
  TSettings s{};
  s.MaxRings = {1, 200, 40};
  s.VanishingPoint = {1, 100, 0};  // below its Low on purpose: the far end sits at depth 0
  s.Perspective = {-128, 128, 0};
  s.Magnification = {0, 256, 64};
  s.RubOut = 1;
  s.InOut = 1;
  s.HideCursor = 0;
  s.SpareCheck = 0;
  s.SyncAll = 1;
  s.AspectAmplitudeX = {0, 128, 128};
  s.AspectAmplitudeY = {0, 128, 128};
  s.AspectFrequencyX = {-128, 128, 0};
  s.AspectFrequencyY = {-128, 128, 0};
  s.NoRotation = 0;
  s.SinusoidalRotation = 1;
  s.RandomRotation = 0;
  s.RotationAmplitude = {0, 256, 50};
  s.RotationPrecession = {-128, 128, 0};
  s.RotationFrequency = {-128, 128, 30};
  s.MaxSpeed = {-128, 128, 30};
  s.MinSpeed = {-128, 128, -30};
  s.RotationPeriodic = 0;
  s.RotationRandom = 1;
  s.RotationChangeFrequency = {2, 100, 2};
  s.ShapePeriodic = 0;
  s.ShapeRandom = 1;
  s.ShapeFrequency = {2, 100, 4};
  s.NoMotion = 1;
  s.FollowMouse = 0;
  s.RandomFluidMotion = 0;
  s.RandomJumps = 0;
  s.ParametricMotion = 0;
  s.MotionDamping = {0, 128, 5};
  s.JumpFrequency = {2, 100, 2};
  s.GaussianTargets = 1;
  s.UniformTargets = 0;
  s.ParametricFX = {0, 128, 0};
  s.ParametricRX = {0, 128, 0};
  s.ParametricSX = {0, 128, 0};
  s.ParametricFY = {0, 128, 0};
  s.ParametricRY = {0, 128, 0};
  s.ParametricSY = {0, 128, 0};
  constexpr std::int16_t weights[10] = {0, 0, -10, -20, -30, -40, -30, -20, -10, 0};
  // The stored position is the negated weight: k = 5 (six sides) gets Position -40, so weight 40,
  // the largest; one, two and ten sides get weight 0.
  for (int k = 0; k < 10; ++k) s.SideWeights[k] = {-100, 0, weights[k]};
  s.PauseFreeze = 0;
  s.PauseCycleColours = 0;
  s.PauseMouseCycling = 1;
  s.SolidLines = 1;
  s.DottedLines = 0;
  s.JustVertices = 0;
  s.PaletteCycling = {-128, 128, 20};
  s.ColourStepSize = {-128, 128, 20};
  // Handle 0 means no name list is attached.
  s.PaletteChoice = {0, 0};
  // PaletteName stays 32 zero bytes: an empty name.
  return s;
}

// Built at compile time, so other static initialisers can read it whatever order they run in.
constexpr TSettings BuiltIn = MakeBuiltInSettings();

}  // namespace

const TSettings& BuiltInSettings() { return BuiltIn; }

void CopyName(char (&field)[32], std::string_view text) {
  // Clearing comes before text is read, so text must not view this same field.
  std::memset(field, 0, sizeof field);
  // Without a zero, find gives npos, and min falls back to the full length.
  text = text.substr(0, std::min(text.find('\0'), text.size()));
  // At most 31 bytes are copied, so a 40-character name is cut and byte 31 stays zero. An empty
  // view may hold a null pointer, which memcpy must not be given.
  if (!text.empty()) std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), sizeof field - 1));
}
