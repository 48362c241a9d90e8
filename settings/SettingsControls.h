// The controls of the settings dialog that take part in its transfer, each with the
// record field it edits. The dialog makes one control object per row and the transfer
// walks them in that order through the record, so every row must sit exactly where the
// row before it ends: checked below at compile time, row by row (a failing row shows as
// SettingRowInPlace<row>). Two rows swapped, even of the same kind, do not compile.
#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

#include "resources/SettingsDialogIds.h"
#include "record/Settings.h"

// Picks both the control object the dialog makes for a row and the number of record bytes the row
// covers. UpperSpeed and LowerSpeed take the space of a plain scroll bar but become a
// TLinkedScrollBar each, which the dialog then pairs, so the table needs one row of either kind.
enum class TSettingKind { Scroll, Check, Radio, UpperSpeed, LowerSpeed, PaletteListBox };

// Ties a dialog control to its field. The dialog's constructor reads Id and Kind to make the
// control object; Offset serves the compile-time checks below.
struct TSettingControl {
  int Id;
  TSettingKind Kind;
  std::size_t Offset;  // of the field in TSettings
};

// Bytes a control of this kind moves: a scroll bar its range and position, a box or
// radio button one state word, the list box its choice.
constexpr std::size_t SettingElementSize(TSettingKind kind) {
  // Scroll, UpperSpeed and LowerSpeed share the default. A new kind that moves a different number
  // of bytes needs its own case, or the checks would measure its row as a scroll bar.
  switch (kind) {
    case TSettingKind::Check:
    case TSettingKind::Radio: return sizeof(TStateWord);
    case TSettingKind::PaletteListBox: return sizeof(TListChoice);
    default: return sizeof(TScrollSetting);
  }
}

// A field added to the transfer part of TSettings needs its row at the matching place here, where
// its neighbours check it from both sides. The 61 rows are 35 of scroll size, 25 state words and
// one list choice, which together make up the 266 bytes the dialog transfers. PaletteName has no
// row; the dialog fills it from the list's choice when it saves.
inline constexpr TSettingControl SettingControls[] = {
    {IdMaxRings, TSettingKind::Scroll, offsetof(TSettings, MaxRings)},
    {IdVanishingPoint, TSettingKind::Scroll, offsetof(TSettings, VanishingPoint)},
    {IdPerspective, TSettingKind::Scroll, offsetof(TSettings, Perspective)},
    {IdMagnification, TSettingKind::Scroll, offsetof(TSettings, Magnification)},
    {IdRubOut, TSettingKind::Check, offsetof(TSettings, RubOut)},
    {IdInOut, TSettingKind::Check, offsetof(TSettings, InOut)},
    {IdHideCursor, TSettingKind::Check, offsetof(TSettings, HideCursor)},
    {IdSpareCheck, TSettingKind::Check, offsetof(TSettings, SpareCheck)},
    {IdSyncAll, TSettingKind::Check, offsetof(TSettings, SyncAll)},
    {IdAspectAmplitudeX, TSettingKind::Scroll, offsetof(TSettings, AspectAmplitudeX)},
    {IdAspectAmplitudeY, TSettingKind::Scroll, offsetof(TSettings, AspectAmplitudeY)},
    {IdAspectFrequencyX, TSettingKind::Scroll, offsetof(TSettings, AspectFrequencyX)},
    {IdAspectFrequencyY, TSettingKind::Scroll, offsetof(TSettings, AspectFrequencyY)},
    {IdNoRotation, TSettingKind::Radio, offsetof(TSettings, NoRotation)},
    {IdSinusoidalRotation, TSettingKind::Radio, offsetof(TSettings, SinusoidalRotation)},
    {IdRandomRotation, TSettingKind::Radio, offsetof(TSettings, RandomRotation)},
    {IdRotationAmplitude, TSettingKind::Scroll, offsetof(TSettings, RotationAmplitude)},
    {IdRotationPrecession, TSettingKind::Scroll, offsetof(TSettings, RotationPrecession)},
    {IdRotationFrequency, TSettingKind::Scroll, offsetof(TSettings, RotationFrequency)},
    {IdMaxSpeed, TSettingKind::UpperSpeed, offsetof(TSettings, MaxSpeed)},
    {IdMinSpeed, TSettingKind::LowerSpeed, offsetof(TSettings, MinSpeed)},
    {IdRotationPeriodic, TSettingKind::Radio, offsetof(TSettings, RotationPeriodic)},
    {IdRotationRandom, TSettingKind::Radio, offsetof(TSettings, RotationRandom)},
    {IdRotationChangeFrequency, TSettingKind::Scroll, offsetof(TSettings, RotationChangeFrequency)},
    {IdShapePeriodic, TSettingKind::Radio, offsetof(TSettings, ShapePeriodic)},
    {IdShapeRandom, TSettingKind::Radio, offsetof(TSettings, ShapeRandom)},
    {IdShapeFrequency, TSettingKind::Scroll, offsetof(TSettings, ShapeFrequency)},
    {IdNoMotion, TSettingKind::Radio, offsetof(TSettings, NoMotion)},
    {IdFollowMouse, TSettingKind::Radio, offsetof(TSettings, FollowMouse)},
    {IdRandomFluidMotion, TSettingKind::Radio, offsetof(TSettings, RandomFluidMotion)},
    {IdRandomJumps, TSettingKind::Radio, offsetof(TSettings, RandomJumps)},
    {IdParametricMotion, TSettingKind::Radio, offsetof(TSettings, ParametricMotion)},
    {IdMotionDamping, TSettingKind::Scroll, offsetof(TSettings, MotionDamping)},
    {IdJumpFrequency, TSettingKind::Scroll, offsetof(TSettings, JumpFrequency)},
    {IdGaussianTargets, TSettingKind::Radio, offsetof(TSettings, GaussianTargets)},
    {IdUniformTargets, TSettingKind::Radio, offsetof(TSettings, UniformTargets)},
    {IdParametricFX, TSettingKind::Scroll, offsetof(TSettings, ParametricFX)},
    {IdParametricRX, TSettingKind::Scroll, offsetof(TSettings, ParametricRX)},
    {IdParametricSX, TSettingKind::Scroll, offsetof(TSettings, ParametricSX)},
    {IdParametricFY, TSettingKind::Scroll, offsetof(TSettings, ParametricFY)},
    {IdParametricRY, TSettingKind::Scroll, offsetof(TSettings, ParametricRY)},
    {IdParametricSY, TSettingKind::Scroll, offsetof(TSettings, ParametricSY)},
    {IdSideWeight(0), TSettingKind::Scroll, offsetof(TSettings, SideWeights[0])},
    {IdSideWeight(1), TSettingKind::Scroll, offsetof(TSettings, SideWeights[1])},
    {IdSideWeight(2), TSettingKind::Scroll, offsetof(TSettings, SideWeights[2])},
    {IdSideWeight(3), TSettingKind::Scroll, offsetof(TSettings, SideWeights[3])},
    {IdSideWeight(4), TSettingKind::Scroll, offsetof(TSettings, SideWeights[4])},
    {IdSideWeight(5), TSettingKind::Scroll, offsetof(TSettings, SideWeights[5])},
    {IdSideWeight(6), TSettingKind::Scroll, offsetof(TSettings, SideWeights[6])},
    {IdSideWeight(7), TSettingKind::Scroll, offsetof(TSettings, SideWeights[7])},
    {IdSideWeight(8), TSettingKind::Scroll, offsetof(TSettings, SideWeights[8])},
    {IdSideWeight(9), TSettingKind::Scroll, offsetof(TSettings, SideWeights[9])},
    {IdPauseFreeze, TSettingKind::Radio, offsetof(TSettings, PauseFreeze)},
    {IdPauseCycleColours, TSettingKind::Radio, offsetof(TSettings, PauseCycleColours)},
    {IdPauseMouseCycling, TSettingKind::Radio, offsetof(TSettings, PauseMouseCycling)},
    {IdSolidLines, TSettingKind::Radio, offsetof(TSettings, SolidLines)},
    {IdDottedLines, TSettingKind::Radio, offsetof(TSettings, DottedLines)},
    {IdJustVertices, TSettingKind::Radio, offsetof(TSettings, JustVertices)},
    {IdPaletteCycling, TSettingKind::Scroll, offsetof(TSettings, PaletteCycling)},
    {IdColourStepSize, TSettingKind::Scroll, offsetof(TSettings, ColourStepSize)},
    {IdPaletteList, TSettingKind::PaletteListBox, offsetof(TSettings, PaletteChoice)},
};

// Follows the table by itself, so a new row also extends the checks.
inline constexpr std::size_t SettingRowCount = std::size(SettingControls);

// Where row `row` must start: where the row before it ends (the first at 0).
constexpr std::size_t SettingRowStart(std::size_t row) {
  // No row precedes the first, and row - 1 would wrap round for an unsigned 0.
  if (row == 0) return 0;
  // For row 4, RubOut, the result is the offset of Magnification plus sizeof(TScrollSetting). Row
  // may also equal SettingRowCount, which gives the end of the last row for the size check below.
  const TSettingControl& before = SettingControls[row - 1];
  return before.Offset + SettingElementSize(before.Kind);
}

template <std::size_t Row>
struct SettingRowInPlace {
  // Padding between two fields fails here just as a wrong order does, since the offset would then
  // lie past the end of the row before. Id is not compared, nor is the choice between kinds of
  // equal size.
  static_assert(SettingControls[Row].Offset == SettingRowStart(Row),
                "this row's field is not where the row before it ends: rows out of record order");
  // Reading Ok is what makes the compiler instantiate the struct and so run its assertion.
  static constexpr bool Ok = true;
};

template <std::size_t... Rows>
constexpr bool SettingRowsInPlace(std::index_sequence<Rows...>) {
  return (SettingRowInPlace<Rows>::Ok && ...);
}
// The sequence 0 to 60 gives one instantiation for each row.
static_assert(SettingRowsInPlace(std::make_index_sequence<SettingRowCount>{}));
// The checks above compare a row with the one before it, so a row missing at the very end would
// pass them. This one compares the end of the last row with the size the dialog gives to
// SetTransferBuffer.
static_assert(SettingRowStart(SettingRowCount) == SettingsTransferSize,
              "the rows must cover the transfer part of the record exactly");
