// The settings file as the main window meets it at start-up: a missing file is made, a
// damaged one gives messages and a sound setting, and the user's file is never rewritten.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <utility>

#include "settings/MainSettingsFile.h"
#include "shell/ShellOptions.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/SettingsFiles.h"

namespace {

using settings_test::MakeFile;
using settings_test::NumberedNames;

// The part of a record the palette binding leaves alone.
constexpr std::size_t Unbound = offsetof(TSettings, PaletteChoice);

// Starts the main window on a missing, damaged or sound settings file and checks the record it
// runs on, the messages and the bytes on disk. A test that needs a particular file writes it
// before MakeWindow, which opens the file in the temporary folder and takes a setting from it.
// This helper compares a record with the built-in one up to PaletteChoice; the fields from there
// on are filled in to suit the palette files found, so they are checked separately through
// FindName. Later tests call the store's append, read and write functions directly.
bool SameAsBuiltIn(const TSettings& s) { return std::memcmp(&s, &BuiltInSettings(), Unbound) == 0; }

TEST_F(ShellTest, AMissingSettingsFileIsMadeWithEightPresets) {
  // The box comes first, then the file: it is not there while the box is shown.
  std::vector<bool> fileThere;
  SetMessageSink([&](const TFileMessage& m) {
    messages_.push_back(m);
    fileThere.push_back(std::filesystem::exists("Quorbs44.sav"));
  });
  TRingsWindow& w = MakeWindow();
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_[0], (TFileMessage{"Could not find Quorbs44.sav\rMaking default file", "File Error"}));
  EXPECT_FALSE(fileThere[0]) << "the file was made before the box was shown";
  // A header of 4 bytes and eight entries of 330 bytes: 4 + 8 * 330 = 2644.
  EXPECT_EQ(folder_.Read("Quorbs44.sav").size(), 2644u);
  EXPECT_EQ(SettingsCount(), 8);
  // Which preset is picked is not fixed, so the test asks for an index from 0 to 7 and a name that
  // matches it.
  EXPECT_GE(StoreChoice.Selection, 0);
  EXPECT_LT(StoreChoice.Selection, 8);
  EXPECT_EQ(std::string(StoreChoice.Name), std::string(SettingsStore()->Text(StoreChoice.Selection)));
  EXPECT_TRUE(SameAsBuiltIn(w.Settings));
  // The preset's empty palette name became one of the palette files.
  EXPECT_GE(FindName(PaletteList, w.Settings.PaletteName), 0);
  EXPECT_EQ(w.Settings.PaletteChoice.Selection, FindName(PaletteList, w.Settings.PaletteName));
}

// A start with --seed in a folder holding the default file: the stored setting and the
// palette it picks (the presets name no palette, so the palette is a draw too).
class SeededStartTest : public ShellTest {
 protected:
  std::pair<std::string, std::string> StartWith(std::uint32_t seed) {
    window_.reset();
    ShellOptions.Seed = seed;
    TRingsWindow& w = MakeWindow();
    return {StoreChoice.Name, w.Settings.PaletteName};
  }
};

TEST_F(SeededStartTest, NeighbouringSeedsStartApartAndOneSeedAlwaysAlike) {
  std::set<std::string> settings, palettes;
  std::set<std::pair<std::string, std::string>> starts;
  for (std::uint32_t seed = 0; seed < 16; ++seed) {
    auto start = StartWith(seed);
    settings.insert(start.first);
    palettes.insert(start.second);
    starts.insert(start);
  }
  // Draws of 16 unrelated seeds among 8 settings and 9 palettes.
  EXPECT_GE(settings.size(), 5u);
  EXPECT_GE(palettes.size(), 5u);
  EXPECT_GE(starts.size(), 12u);
  for (std::uint32_t seed : {0u, 7u, 999999999u}) EXPECT_EQ(StartWith(seed), StartWith(seed)) << "seed " << seed;
}

// The fullest file a 16-bit count allows: a start may pick any entry, the upper half too,
// with its own name and record.
TEST_F(SeededStartTest, AFileOf65535SettingsStartsOnAnyOfThem) {
  folder_.Write("Quorbs44.sav", MakeFile(65535, NumberedNames("s", 65535)));
  bool upperHalf = false;
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    StartWith(seed);
    const std::uint16_t index = StoreChoice.Selection;
    ASSERT_LT(index, 65535) << "seed " << seed;
    EXPECT_EQ(std::string(StoreChoice.Name), "s" + std::to_string(index)) << "seed " << seed;
    EXPECT_EQ(window_->Settings.MaxRings.Position, static_cast<std::int16_t>(100 + index)) << "seed " << seed;
    upperHalf = upperHalf || index > 32767;
  }
  EXPECT_TRUE(upperHalf) << "no start drew an index past 32767";
}

struct DamagedCase {
  const char* Name;
  std::vector<std::uint8_t> Bytes;
  bool BuiltIn;  // the program runs on the built-in default
  int Count;     // settings the store offers
};

// Keeps the first `size` bytes, as if the file had been truncated there.
std::vector<std::uint8_t> Cut(std::vector<std::uint8_t> b, std::size_t size) {
  b.resize(size);
  return b;
}

std::vector<std::uint8_t> Unterminated() {
  std::vector<std::uint8_t> b = MakeFile(1, {"x"});
  // The name field follows the 4 header bytes and is 32 bytes long; filling it whole leaves no
  // room for a terminating zero.
  std::memset(b.data() + 4, 'N', 32);
  return b;
}

class DamagedFileTest : public ShellTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFileTest, SaysWhatIsWrongRunsOnASoundRecordAndLeavesTheFile) {
  const DamagedCase& c = GetParam();
  folder_.Write("Quorbs44.sav", c.Bytes);
  TRingsWindow& w = MakeWindow();
  EXPECT_EQ(SettingsCount(), c.Count);
  if (c.BuiltIn) {
    EXPECT_TRUE(SameAsBuiltIn(w.Settings));
  } else {
    // One of the entries really present (MakeFile gives entry i MaxRings 100 + i).
    EXPECT_GE(w.Settings.MaxRings.Position, 100);
    // With a count of 5 but two entries present, the position must be 100 or 101; 102 would mean
    // an entry that is not in the file.
    EXPECT_LT(w.Settings.MaxRings.Position, 100 + c.Count);
  }
  EXPECT_GE(FindName(PaletteList, w.Settings.PaletteName), 0);
  ASSERT_NE(w.RingSet, nullptr);
  // A few idle steps show that the animation can run on the record chosen.
  for (int step = 0; step < 5; ++step) w.IdleStep();
  EXPECT_EQ(folder_.Read("Quorbs44.sav"), c.Bytes) << "the file was changed behind the user's back";
  // This case may pass without a message, because the name can still be read by cutting it short.
  if (std::string(c.Name) != "unterminated_name") {
    EXPECT_FALSE(messages_.empty()) << c.Name;
  }
  for (const TFileMessage& m : messages_) EXPECT_FALSE(m.Text.empty());
}

// An entry takes 330 bytes after the 4 of the header, so a cut at 100 ends inside the first entry
// and a cut at 3 inside the header. Where no entry can be used, the store still offers one
// setting, the built-in one. The names use underscores because gtest allows no spaces or dashes in
// them.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamagedCase{"count_zero", MakeFile(0, {"a", "b"}), true, 1},
                                           DamagedCase{"count_beyond_entries", MakeFile(5, {"a", "b"}), false, 2},
                                           DamagedCase{"cut_inside_the_first_entry", Cut(MakeFile(1, {"a"}), 100), true,
                                                       1},
                                           DamagedCase{"cut_inside_the_header", Cut(MakeFile(1, {"a"}), 3), true, 1},
                                           DamagedCase{"empty", {}, true, 1},
                                           DamagedCase{"wrong_version", MakeFile(2, {"a", "b"}, 0x0410), false, 2},
                                           DamagedCase{"unterminated_name", Unterminated(), false, 1}),
                         [](const auto& c) { return std::string(c.param.Name); });

TEST_F(ShellTest, AWrongVersionIsWarnedWithTheSentenceAsCaption) {
  folder_.Write("Quorbs44.sav", MakeFile(1, {"a"}, 0x0300));
  MakeWindow();
  ASSERT_FALSE(messages_.empty());
  // TFileMessage holds the text first and the caption second, so here the box reads "Error" under
  // a title that carries the sentence.
  EXPECT_EQ(messages_[0], (TFileMessage{"Error", "Settings are not from this version of Quorbits"}));
}

TEST_F(ShellTest, AnUnterminatedNameReadsAsItsFirst31Characters) {
  folder_.Write("Quorbs44.sav", Unterminated());
  MakeWindow();
  // One of the 32 bytes is kept for the terminator, which leaves 31 characters.
  EXPECT_EQ(std::string(SettingsStore()->Text(0)), std::string(31, 'N'));
}

TEST_F(ShellTest, SavesGoToTheFileAtOnce) {
  MakeWindow();
  TSettings s = BuiltInSettings();
  s.MaxRings.Position = 77;
  std::uint16_t index = 0;
  EXPECT_TRUE(AppendSetting("Mine", s, index).empty());
  // The presets hold indexes 0 to 7, so the first appended setting gets 8.
  EXPECT_EQ(index, 8);
  EXPECT_EQ(SettingsCount(), 9);
  // One more entry of 330 bytes: 2644 + 330 = 2974. The size is read while the store is still
  // open, so the write cannot be waiting for a close.
  EXPECT_EQ(folder_.Read("Quorbs44.sav").size(), 2974u);
  s.MaxRings.Position = 78;
  EXPECT_TRUE(WriteSetting(3, s).empty());
  TSettings back{};
  EXPECT_TRUE(ReadSetting(3, back).empty());
  EXPECT_EQ(back.MaxRings.Position, 78);
  // Entry 8 must still hold 77 after entry 3 was overwritten with 78, which shows that a write
  // stays inside its own entry.
  EXPECT_TRUE(ReadSetting(8, back).empty());
  EXPECT_EQ(back.MaxRings.Position, 77);
}

TEST_F(ShellTest, AWriteThatFailsIsReported) {
  MakeWindow();
  // Closes the file underneath the store, so the write itself fails.
  SettingsFile->Close();
  std::vector<TFileMessage> written = WriteSetting(0, BuiltInSettings());
  ASSERT_EQ(written.size(), 1u);
  EXPECT_NE(written[0].Text.find("not saved"), std::string::npos) << written[0].Text;
  // Now the store is closed as well, and a write must still give one message. TearDown calls
  // CloseSettingsFile again, so a second call has to be harmless.
  CloseSettingsFile();
  written = WriteSetting(0, BuiltInSettings());
  ASSERT_EQ(written.size(), 1u);
}

TEST_F(ShellTest, ASettingThatCannotBeReadGivesTheDefault) {
  MakeWindow();
  TSettings s{};
  // Eight presets are stored, so index 40 lies far past the last one.
  std::vector<TFileMessage> read = ReadSetting(40, s);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_TRUE(SameAsBuiltIn(s));
  EXPECT_GE(FindName(PaletteList, s.PaletteName), 0);
}

}  // namespace
