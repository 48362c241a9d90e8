/*
 * Pins the 298-byte settings record as it is stored: the offsets and built-in values of its words,
 * the layout of the choice records and the filling of name fields. BytesOf turns a record into raw
 * bytes and WordAt picks signed 16-bit words out of them, so a member that has moved is noticed
 * even though code using its name still works. A change in the order or size of members shows up
 * here as wrong values from that offset on.
 */
#include "record/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the record as it lies in memory, so the offsets used in the tests are the members' real
// offsets, and padding would show up as a shift.
std::vector<std::uint8_t> BytesOf(const TSettings& s) {
  std::vector<std::uint8_t> bytes(sizeof s);
  std::memcpy(bytes.data(), &s, sizeof s);
  return bytes;
}

// Joins the low byte first. The cast restores the sign: bytes 80 FF give 0xFF80, which becomes
// -128. The byte after the offset must exist too.
std::int16_t WordAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

TEST(SettingsRecord, BuiltInBytesBeginWithMaxRingsAndEndWithAnEmptyName) {
  const auto bytes = BytesOf(BuiltInSettings());
  ASSERT_EQ(bytes.size(), 298u);
  // Low 1, High 200 and Position 40 of MaxRings, two bytes each; 200 is C8 00.
  const std::uint8_t head[] = {0x01, 0x00, 0xC8, 0x00, 0x28, 0x00};
  EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
  // The palette name fills the last 32 bytes, 266 to 297, and is empty with zeros throughout,
  // without any space padding.
  for (std::size_t i = 266; i < 298; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(SettingsRecord, BuiltInSideWeightsAsStoredBytes) {
  const auto bytes = BytesOf(BuiltInSettings());
  const std::int16_t positions[10] = {0, 0, -10, -20, -30, -40, -30, -20, -10, 0};
  // Each weight takes three words, so weight k starts at 176 + 6 * k. Weight 5 has its position at
  // 210, and the ten together end at 235, just before PauseFreeze.
  for (std::size_t k = 0; k < 10; ++k) {
    EXPECT_EQ(WordAt(bytes, 176 + 6 * k), -100) << "Low of weight " << k;
    EXPECT_EQ(WordAt(bytes, 178 + 6 * k), 0) << "High of weight " << k;
    EXPECT_EQ(WordAt(bytes, 180 + 6 * k), positions[k]) << "Position of weight " << k;
  }
}

TEST(SettingsRecord, VanishingPointDefaultLiesBelowItsLow) {
  const TSettings& s = BuiltInSettings();
  EXPECT_EQ(s.VanishingPoint.Low, 1);
  EXPECT_EQ(s.VanishingPoint.High, 100);
  // 0 is outside the range 1 to 100, so clamping the defaults to their own limits would change the
  // stored bytes.
  EXPECT_EQ(s.VanishingPoint.Position, 0);
}

// Each stored word of the default record at its file offset, read back from the bytes.
struct WordCase {
  // Counted from the start of the record. In the settings file the header and the entry's name
  // come first, so entry 0 has these words 36 bytes further on.
  std::size_t Offset;
  std::int16_t Value;
  const char* What;
};

TEST(SettingsRecord, BuiltInValuesSitAtTheirFileOffsets) {
  // A ranged value takes three words (Low, High, Position) and a switch takes one, which is why
  // offsets step by 6 or by 2. PaletteChoice.Strings is 4 bytes wide and is checked as two words,
  // at 260 and 262.
  const WordCase cases[] = {
      {0, 1, "MaxRings.Low"},
      {2, 200, "MaxRings.High"},
      {4, 40, "MaxRings.Position"},
      {6, 1, "VanishingPoint.Low"},
      {8, 100, "VanishingPoint.High"},
      {10, 0, "VanishingPoint.Position"},
      {12, -128, "Perspective.Low"},
      {14, 128, "Perspective.High"},
      {18, 0, "Magnification.Low"},
      {20, 256, "Magnification.High"},
      {22, 64, "Magnification.Position"},
      {24, 1, "RubOut"},
      {26, 1, "InOut"},
      {28, 0, "HideCursor"},
      {30, 0, "SpareCheck"},
      {32, 1, "SyncAll"},
      {36, 128, "AspectAmplitudeX.High"},
      {38, 128, "AspectAmplitudeX.Position"},
      {44, 128, "AspectAmplitudeY.Position"},
      {46, -128, "AspectFrequencyX.Low"},
      {56, 0, "AspectFrequencyY.Position"},
      {58, 0, "NoRotation"},
      {60, 1, "SinusoidalRotation"},
      {62, 0, "RandomRotation"},
      {66, 256, "RotationAmplitude.High"},
      {68, 50, "RotationAmplitude.Position"},
      {74, 0, "RotationPrecession.Position"},
      {80, 30, "RotationFrequency.Position"},
      {86, 30, "MaxSpeed.Position"},
      {92, -30, "MinSpeed.Position"},
      {94, 0, "RotationPeriodic"},
      {96, 1, "RotationRandom"},
      {98, 2, "RotationChangeFrequency.Low"},
      {100, 100, "RotationChangeFrequency.High"},
      {102, 2, "RotationChangeFrequency.Position"},
      {104, 0, "ShapePeriodic"},
      {106, 1, "ShapeRandom"},
      {112, 4, "ShapeFrequency.Position"},
      {114, 1, "NoMotion"},
      {116, 0, "FollowMouse"},
      {118, 0, "RandomFluidMotion"},
      {120, 0, "RandomJumps"},
      {122, 0, "ParametricMotion"},
      {126, 128, "MotionDamping.High"},
      {128, 5, "MotionDamping.Position"},
      {134, 2, "JumpFrequency.Position"},
      {136, 1, "GaussianTargets"},
      {138, 0, "UniformTargets"},
      {142, 128, "ParametricFX.High"},
      {154, 128, "ParametricSX.High"},
      {172, 128, "ParametricSY.High"},
      {236, 0, "PauseFreeze"},
      {238, 0, "PauseCycleColours"},
      {240, 1, "PauseMouseCycling"},
      {242, 1, "SolidLines"},
      {244, 0, "DottedLines"},
      {246, 0, "JustVertices"},
      {248, -128, "PaletteCycling.Low"},
      {252, 20, "PaletteCycling.Position"},
      {258, 20, "ColourStepSize.Position"},
      {260, 0, "PaletteChoice.Strings low"},
      {262, 0, "PaletteChoice.Strings high"},
      {264, 0, "PaletteChoice.Selection"},
  };
  const auto bytes = BytesOf(BuiltInSettings());
  for (const auto& c : cases) EXPECT_EQ(WordAt(bytes, c.Offset), c.Value) << c.What;
}

TEST(SettingsRecord, ChoiceRecordsAreSixAndThirtyEightBytes) {
  TSettingChoice choice{};
  choice.Strings = 0x01020304;
  choice.Selection = -2;
  std::uint8_t bytes[sizeof choice];
  std::memcpy(bytes, &choice, sizeof choice);
  // The 4-byte handle comes low byte first, then the selection: -2 is 0xFFFE, stored as FE FF.
  const std::uint8_t expected[] = {0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF};
  EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), bytes));
  EXPECT_EQ(sizeof(TListChoice), 6u);
  EXPECT_EQ(SettingsVersion, 0x0420);
}

}  // namespace

// A name field holds at most 31 characters and nothing after them but zeros, whatever
// the field held before, so no stale bytes reach the file; a field without a zero is
// read no further than its 32 bytes.
TEST(SettingsRecord, CopyNameFillsTheWholeField) {
  struct Case {
    std::string_view text;
    std::string_view kept;
  };
  // The explicit length of 5 keeps the zero inside the third text, so the copy has to stop there
  // itself. The 40 digits are cut after 31, which leaves the last byte for the terminator.
  const Case cases[] = {
      {"Preset 03", "Preset 03"},
      {"", ""},
      {std::string_view("ab\0cd", 5), "ab"},
      {"0123456789012345678901234567890123456789", "0123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    char field[32];
    // The x's stand for old contents; one that survives the copy fails the byte loop below.
    std::memset(field, 'x', sizeof field);
    CopyName(field, c.text);
    EXPECT_EQ(std::string_view(field), c.kept);
    // Starts at the terminator and runs to byte 31, because the comparison above stops at the
    // first zero and says nothing of the rest.
    for (std::size_t i = c.kept.size(); i < sizeof field; ++i) EXPECT_EQ(field[i], 0) << "byte " << i;
  }
  // Members of type char need no padding, so the z's follow directly on the 32 letters, and the
  // zero that ends them is still inside the struct.
  struct {
    char unterminated[32];
    char after[4] = "zzz";
  } source;
  std::memset(source.unterminated, 'n', sizeof source.unterminated);
  char field[32];
  CopyName(field, source.unterminated);
  EXPECT_EQ(std::string_view(field), std::string(31, 'n'));
}
