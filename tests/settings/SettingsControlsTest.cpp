// The settings table against the dialog it drives: every row's id is a control of the
// template of a class that fits the row, and every bar shows the field its name says
// (a row with another bar's id compiles, so this is where it is caught).
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/res/Resources.h"
#include "tests/settings/SettingsDialogFixture.h"

namespace {

std::string ClassFor(TSettingKind kind) {
  switch (kind) {
    case TSettingKind::Check: return "BorCheck";
    case TSettingKind::Radio: return "BorRadio";
    case TSettingKind::PaletteListBox: return "listbox";
    default: return "scrollbar";
  }
}

bool IsBar(TSettingKind kind) {
  return kind == TSettingKind::Scroll || kind == TSettingKind::UpperSpeed || kind == TSettingKind::LowerSpeed;
}

TEST(SettingControls, EveryIdIsAControlOfTheTemplateOfAFittingClass) {
  const DialogTemplate* t = FindDialogTemplate("dlg_settings");
  ASSERT_NE(t, nullptr);
  std::set<int> seen;
  for (const TSettingControl& row : SettingControls) {
    SCOPED_TRACE("id " + std::to_string(row.Id));
    EXPECT_TRUE(seen.insert(row.Id).second) << "the id is in the table twice";
    const ControlTemplate* c = t->FindControl(row.Id);
    ASSERT_NE(c, nullptr) << "no such control in the template";
    EXPECT_EQ(std::string(c->ClassName), ClassFor(row.Kind));
  }
}

// Every bar by its name and the field it must show, written against the names rather than
// taken from the table, so that a row pairing an id with another bar's field is caught.
struct TBarField {
  int Id;
  TScrollSetting& (*Field)(TSettings&);
};
#define BAR(id, field)                                          \
  TBarField {                                                   \
    id, [](TSettings& s) -> TScrollSetting& { return s.field; } \
  }
const TBarField Bars[] = {
    BAR(IdMaxRings, MaxRings),
    BAR(IdVanishingPoint, VanishingPoint),
    BAR(IdPerspective, Perspective),
    BAR(IdMagnification, Magnification),
    BAR(IdAspectAmplitudeX, AspectAmplitudeX),
    BAR(IdAspectAmplitudeY, AspectAmplitudeY),
    BAR(IdAspectFrequencyX, AspectFrequencyX),
    BAR(IdAspectFrequencyY, AspectFrequencyY),
    BAR(IdRotationAmplitude, RotationAmplitude),
    BAR(IdRotationPrecession, RotationPrecession),
    BAR(IdRotationFrequency, RotationFrequency),
    BAR(IdMaxSpeed, MaxSpeed),
    BAR(IdMinSpeed, MinSpeed),
    BAR(IdRotationChangeFrequency, RotationChangeFrequency),
    BAR(IdShapeFrequency, ShapeFrequency),
    BAR(IdMotionDamping, MotionDamping),
    BAR(IdJumpFrequency, JumpFrequency),
    BAR(IdParametricFX, ParametricFX),
    BAR(IdParametricRX, ParametricRX),
    BAR(IdParametricSX, ParametricSX),
    BAR(IdParametricFY, ParametricFY),
    BAR(IdParametricRY, ParametricRY),
    BAR(IdParametricSY, ParametricSY),
    BAR(IdSideWeight(0), SideWeights[0]),
    BAR(IdSideWeight(1), SideWeights[1]),
    BAR(IdSideWeight(2), SideWeights[2]),
    BAR(IdSideWeight(3), SideWeights[3]),
    BAR(IdSideWeight(4), SideWeights[4]),
    BAR(IdSideWeight(5), SideWeights[5]),
    BAR(IdSideWeight(6), SideWeights[6]),
    BAR(IdSideWeight(7), SideWeights[7]),
    BAR(IdSideWeight(8), SideWeights[8]),
    BAR(IdSideWeight(9), SideWeights[9]),
    BAR(IdPaletteCycling, PaletteCycling),
    BAR(IdColourStepSize, ColourStepSize),
};
#undef BAR

TEST(SettingControls, EveryBarOfTheTableIsNamedHere) {
  std::set<int> inTable, named;
  for (const TSettingControl& c : SettingControls)
    if (IsBar(c.Kind)) inTable.insert(c.Id);
  for (const TBarField& b : Bars) named.insert(b.Id);
  EXPECT_EQ(inTable, named);
}

// Each bar gets a value and a range no other bar has (the values fall down the list, so
// the maximum speed stays above the minimum); the dialog must show each on its own bar.
TEST_F(SettingsDialogTest, EachBarShowsItsOwnField) {
  int k = 0;
  for (const TBarField& b : Bars) {
    b.Field(Record) = TScrollSetting{static_cast<std::int16_t>(-100 - k), static_cast<std::int16_t>(100 + k),
                                     static_cast<std::int16_t>(60 - k)};
    ++k;
  }
  Record.PaletteChoice.Selection = 5;
  Script()
      .Then([&] {
        for (const TBarField& b : Bars) {
          SCOPED_TRACE("id " + std::to_string(b.Id));
          const TScrollSetting want = b.Field(Record);
          EXPECT_EQ(ScrollPos(b.Id), want.Position);
          EXPECT_EQ(ScrollRange(b.Id), std::make_pair(int{want.Low}, int{want.High}));
        }
        EXPECT_EQ(ListSel(IdPaletteList), 5);
      })
      .Then([&] { Script().Click(IDCANCEL); });
  EXPECT_EQ(Run(), IDCANCEL);
}

}  // namespace
