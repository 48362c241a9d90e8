// The settings record: one complete configuration of the animation, 298 bytes, stored
// byte for byte in the settings file and used as the settings dialog's transfer buffer
// (its first 266 bytes). Every offset is a file-format offset, so the layout is pinned
// by static_asserts below. Plain data only: the record owns nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

static_assert(std::endian::native == std::endian::little,
              "the settings record is stored as little-endian bytes and copied whole");

// A scroll bar's range travels with its position.
struct TScrollSetting {
  std::int16_t Low;
  std::int16_t High;
  std::int16_t Position;
};
static_assert(sizeof(TScrollSetting) == 6);

#pragma pack(push, 2)
// A list box's contents and selection. Strings is a 32-bit handle naming a name list
// (0 = none); turning it into a list is the business of the layer that owns the lists.
struct TListChoice {
  std::uint32_t Strings;
  std::int16_t Selection;
};

// A list choice followed by the chosen name (zero-terminated, at most 31 characters):
// the transfer record of the load/save dialog and of the merge tool's lists. Selection
// is an index into a settings file of up to 65535 entries, so it is unsigned:
// NoSettingChoice (0xFFFF, which no entry has, and the list boxes' -1) means none.
struct TSettingChoice {
  std::uint32_t Strings;
  std::uint16_t Selection;
  char Name[32];
};
#pragma pack(pop)
inline constexpr std::uint16_t NoSettingChoice = 0xFFFF;
static_assert(sizeof(TListChoice) == 6);
static_assert(sizeof(TSettingChoice) == 38);

// Check boxes and radio buttons: one 16-bit word each, 0 = off, non-zero = on.
using TStateWord = std::uint16_t;

struct TSettings {
  TScrollSetting MaxRings;
  TScrollSetting VanishingPoint;
  TScrollSetting Perspective;
  TScrollSetting Magnification;
  TStateWord RubOut;
  TStateWord InOut;
  TStateWord HideCursor;
  TStateWord SpareCheck;
  TStateWord SyncAll;
  TScrollSetting AspectAmplitudeX;
  TScrollSetting AspectAmplitudeY;
  TScrollSetting AspectFrequencyX;
  TScrollSetting AspectFrequencyY;
  TStateWord NoRotation;
  TStateWord SinusoidalRotation;
  TStateWord RandomRotation;
  TScrollSetting RotationAmplitude;
  TScrollSetting RotationPrecession;
  TScrollSetting RotationFrequency;
  TScrollSetting MaxSpeed;
  TScrollSetting MinSpeed;
  TStateWord RotationPeriodic;
  TStateWord RotationRandom;
  TScrollSetting RotationChangeFrequency;
  TStateWord ShapePeriodic;
  TStateWord ShapeRandom;
  TScrollSetting ShapeFrequency;
  TStateWord NoMotion;
  TStateWord FollowMouse;
  TStateWord RandomFluidMotion;
  TStateWord RandomJumps;
  TStateWord ParametricMotion;
  TScrollSetting MotionDamping;
  TScrollSetting JumpFrequency;
  TStateWord GaussianTargets;
  TStateWord UniformTargets;
  TScrollSetting ParametricFX;
  TScrollSetting ParametricRX;
  TScrollSetting ParametricSX;
  TScrollSetting ParametricFY;
  TScrollSetting ParametricRY;
  TScrollSetting ParametricSY;
  TScrollSetting SideWeights[10];  // element k: polygons of k + 1 sides, weight -Position
  TStateWord PauseFreeze;
  TStateWord PauseCycleColours;
  TStateWord PauseMouseCycling;
  TStateWord SolidLines;
  TStateWord DottedLines;
  TStateWord JustVertices;
  TScrollSetting PaletteCycling;
  TScrollSetting ColourStepSize;
  TListChoice PaletteChoice;
  char PaletteName[32];  // palette file name, zero-terminated; not part of the transfer data
};

// Bytes of the record that the settings dialog's controls transfer.
constexpr std::size_t SettingsTransferSize = 266;

static_assert(sizeof(TSettings) == 298);
static_assert(offsetof(TSettings, MaxRings) == 0);
static_assert(offsetof(TSettings, VanishingPoint) == 6);
static_assert(offsetof(TSettings, Perspective) == 12);
static_assert(offsetof(TSettings, Magnification) == 18);
static_assert(offsetof(TSettings, RubOut) == 24);
static_assert(offsetof(TSettings, InOut) == 26);
static_assert(offsetof(TSettings, HideCursor) == 28);
static_assert(offsetof(TSettings, SpareCheck) == 30);
static_assert(offsetof(TSettings, SyncAll) == 32);
static_assert(offsetof(TSettings, AspectAmplitudeX) == 34);
static_assert(offsetof(TSettings, AspectAmplitudeY) == 40);
static_assert(offsetof(TSettings, AspectFrequencyX) == 46);
static_assert(offsetof(TSettings, AspectFrequencyY) == 52);
static_assert(offsetof(TSettings, NoRotation) == 58);
static_assert(offsetof(TSettings, SinusoidalRotation) == 60);
static_assert(offsetof(TSettings, RandomRotation) == 62);
static_assert(offsetof(TSettings, RotationAmplitude) == 64);
static_assert(offsetof(TSettings, RotationPrecession) == 70);
static_assert(offsetof(TSettings, RotationFrequency) == 76);
static_assert(offsetof(TSettings, MaxSpeed) == 82);
static_assert(offsetof(TSettings, MinSpeed) == 88);
static_assert(offsetof(TSettings, RotationPeriodic) == 94);
static_assert(offsetof(TSettings, RotationRandom) == 96);
static_assert(offsetof(TSettings, RotationChangeFrequency) == 98);
static_assert(offsetof(TSettings, ShapePeriodic) == 104);
static_assert(offsetof(TSettings, ShapeRandom) == 106);
static_assert(offsetof(TSettings, ShapeFrequency) == 108);
static_assert(offsetof(TSettings, NoMotion) == 114);
static_assert(offsetof(TSettings, FollowMouse) == 116);
static_assert(offsetof(TSettings, RandomFluidMotion) == 118);
static_assert(offsetof(TSettings, RandomJumps) == 120);
static_assert(offsetof(TSettings, ParametricMotion) == 122);
static_assert(offsetof(TSettings, MotionDamping) == 124);
static_assert(offsetof(TSettings, JumpFrequency) == 130);
static_assert(offsetof(TSettings, GaussianTargets) == 136);
static_assert(offsetof(TSettings, UniformTargets) == 138);
static_assert(offsetof(TSettings, ParametricFX) == 140);
static_assert(offsetof(TSettings, ParametricRX) == 146);
static_assert(offsetof(TSettings, ParametricSX) == 152);
static_assert(offsetof(TSettings, ParametricFY) == 158);
static_assert(offsetof(TSettings, ParametricRY) == 164);
static_assert(offsetof(TSettings, ParametricSY) == 170);
static_assert(offsetof(TSettings, SideWeights) == 176);
static_assert(offsetof(TSettings, PauseFreeze) == 236);
static_assert(offsetof(TSettings, PauseCycleColours) == 238);
static_assert(offsetof(TSettings, PauseMouseCycling) == 240);
static_assert(offsetof(TSettings, SolidLines) == 242);
static_assert(offsetof(TSettings, DottedLines) == 244);
static_assert(offsetof(TSettings, JustVertices) == 246);
static_assert(offsetof(TSettings, PaletteCycling) == 248);
static_assert(offsetof(TSettings, ColourStepSize) == 254);
static_assert(offsetof(TSettings, PaletteChoice) == 260);
static_assert(offsetof(TSettings, PaletteName) == 266);
static_assert(offsetof(TSettingChoice, Selection) == 4);
static_assert(offsetof(TSettingChoice, Name) == 6);

// Identifies this record layout in the settings file.
constexpr std::uint16_t SettingsVersion = 0x0420;

// The pristine built-in record, always the same.
//   TSettings s = BuiltInSettings();
const TSettings& BuiltInSettings();

// Puts text into a 32-byte name field (a setting's or a palette file's name): at most 31
// characters, up to the first zero of text, and every byte after them zero.
//   CopyName(choice.Name, "Preset 03");
void CopyName(char (&field)[32], std::string_view text);
// From another name field, which may lack its zero: never read past its 32 bytes.
inline void CopyName(char (&field)[32], const char (&text)[32]) { CopyName(field, std::string_view(text, sizeof text)); }
