/*
 * Pins the byte layout of the settings file and what opening and saving do to it, by working in a
 * temporary folder and reading the raw bytes back. The layout is a count word, a version word,
 * then entries made of a 32-byte name and a 298-byte record. Open hands back the file object
 * together with the messages it raised, and the object's store of names gives each entry its
 * index. Tests that draw a palette or a startup setting seed the random generator first, so that a
 * failure repeats.
 */
#include "settings/MainSettingsFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// The zero goes in front of the whole text for numbers from -9 to 9, minus sign included: 7 gives
// "07" and -5 gives "0-5", while -10 and 100 stay as they are.
TEST(SettingsNames, FormatTwoDigitsPutsAZeroBeforeSmallNumbers) {
  struct Case {
    std::int16_t n;
    const char* text;
  } cases[] = {{0, "00"},  {7, "07"},    {9, "09"},   {10, "10"},  {11, "11"},
               {99, "99"}, {100, "100"}, {-5, "0-5"}, {-9, "0-9"}, {-10, "-10"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTwoDigits(c.n), c.text) << c.n;
}

TEST(SettingsNames, FindNameIsExactAndFindsTheFirst) {
  TNameList list;
  // The list keeps duplicates and the order of adding: "ice.pal" sits at 1 and at 3, and the
  // search answers 1.
  for (const char* s : {"Fire.pal", "ice.pal", "fire.pal", "ice.pal"}) list.Add(s);
  EXPECT_EQ(FindName(list, "ice.pal"), 1);
  EXPECT_EQ(FindName(list, "fire.pal"), 2);  // case-sensitive
  EXPECT_EQ(FindName(list, "ice"), -1);
  EXPECT_EQ(FindName(list, ""), -1);
  EXPECT_EQ(FindName(TNameList(), "x"), -1);
}

TEST(SettingsNames, NameFieldsAsWrittenAndRead) {
  TNameField preset = FreshNameField("Preset 00");
  // A fresh field is the name, a zero, spaces, and a zero in the last byte. Nine characters put
  // the first zero at 9, the spaces at 10 to 30 and the closing zero at 31.
  std::vector<std::uint8_t> want(preset.size(), ' ');
  std::memcpy(want.data(), "Preset 00", 9);
  want[9] = 0;
  want[31] = 0;
  EXPECT_EQ(std::vector<std::uint8_t>(preset.begin(), preset.end()), want);

  std::string name31(31, 'x');
  TNameField full = FreshNameField(name31);
  EXPECT_EQ(std::string(full.begin(), full.begin() + 31), name31);
  EXPECT_EQ(full[31], 0);
  EXPECT_EQ(FreshNameField(std::string(40, 'y'))[31], 0);  // cut to 31 characters
  EXPECT_EQ(NameOfField(FreshNameField(std::string(40, 'y'))), std::string(31, 'y'));

  TNameField noZero;
  noZero.fill('z');  // no terminator anywhere: the first 31 characters
  EXPECT_EQ(NameOfField(noZero), std::string(31, 'z'));
  TNameField leftOver = FreshNameField("Longer old name");
  // Four bytes take the terminator along, so the field now holds "New", a zero and then "er old
  // name"; reading has to stop at the first zero.
  std::memcpy(leftOver.data(), "New", 4);  // renamed over the start: left-overs follow
  EXPECT_EQ(NameOfField(leftOver), "New");
}

TEST(SettingsFile, MissingFileIsMadeWithEightPresets) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  ASSERT_EQ(opened.Messages.size(), 1u);
  EXPECT_EQ(opened.Messages[0], (TFileMessage{"Could not find Quorbs44.sav\rMaking default file", "File Error"}));
  EXPECT_EQ(Names(opened.File->Store()),
            (std::vector<std::string>{"Preset 00", "Preset 01", "Preset 02", "Preset 03", "Preset 04", "Preset 05",
                                      "Preset 06", "Preset 07"}));
  EXPECT_EQ(opened.File->Count(), 8);
  EXPECT_FALSE(opened.File->MemoryOnly());

  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  // 4 header bytes and 8 entries of 330 bytes (32 for the name, 298 for the record) make 2644.
  ASSERT_EQ(bytes.size(), 2644u);
  // Both header words are stored low byte first: count 8 is 08 00 and version 0x0420 is 20 04.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{8, 0, 0x20, 4}));
  std::vector<std::uint8_t> firstName(bytes.begin() + 4, bytes.begin() + 36);
  std::vector<std::uint8_t> want = {'P', 'r', 'e', 's', 'e', 't', ' ', '0', '0', 0};
  want.insert(want.end(), 21, 0x20);
  want.push_back(0);
  EXPECT_EQ(firstName, want);
  const auto record = RecordBytes(BuiltInSettings());
  for (int i = 0; i < 8; ++i) {
    // Entry i starts at 4 + 330 * i and its record 32 bytes later, so record 0 is at 36 and record
    // 7 at 2346.
    auto at = bytes.begin() + static_cast<std::ptrdiff_t>(SettingsEntryOffset(i) + 32);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), at)) << "record " << i;
  }
  EXPECT_EQ(bytes, DefaultSettingsFileBytes());

  EXPECT_EQ(dir.Entries(), (std::set<std::string>{SettingsFileName})) << "a temporary was left";

  // Opened again, it is simply read.
  opened.File.reset();
  // The first object is dropped before this call, so the eight presets have to come from the disk.
  TSettingsOpen again = TSettingsFile::Open(path);
  EXPECT_TRUE(again.Messages.empty());
  EXPECT_EQ(again.File->Count(), 8);
}

// Two starts in one folder at once: the file the other made between our look and our
// making is the one both use; ours goes.
TEST(SettingsFile, AFileAnotherStartMadeMeanwhileIsKeptAndUsed) {
  TempFolder dir;
  const std::vector<std::uint8_t> theirs = MakeFile(3, {"x", "y", "z"});
  // The callback runs once Open has found no file and before its own default is in place, which
  // gives the test a fixed moment to slip the other file in.
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName, [&](const TFileMessage&) {
    dir.Write(SettingsFileName, theirs);
    return true;
  });
  EXPECT_TRUE(opened.Messages.empty());
  EXPECT_EQ(dir.Read(SettingsFileName), theirs);
  EXPECT_EQ(Names(opened.File->Store()), (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{SettingsFileName}));
}

TEST(SettingsFile, OtherVersionWarnsAndStillLoads) {
  TempFolder dir;
  // 0x0410 differs from SettingsVersion (0x0420), while the count and the entries agree, so the
  // version is the one thing to complain about.
  dir.Write(SettingsFileName, MakeFile(2, {"a", "b"}, 0x0410));
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  ASSERT_EQ(opened.Messages.size(), 2u);
  EXPECT_EQ(opened.Messages[0], (TFileMessage{"Error", "Settings are not from this version of Quorbits"}));
  // The warning's text stays as it is; where the copy of the file went comes after it.
  EXPECT_EQ(opened.Messages[1],
            (TFileMessage{"A copy of Quorbs44.sav as it was is kept as Quorbs44.sav.bak", "File Error"}));
  // The copy must still carry the old version word, hence the comparison with all the bytes first
  // written.
  EXPECT_EQ(dir.Read("Quorbs44.sav.bak"), MakeFile(2, {"a", "b"}, 0x0410));
  EXPECT_EQ(Names(opened.File->Store()), (std::vector<std::string>{"a", "b"}));
}

TEST(SettingsFile, AppendAddsAnEntryAtTheEnd) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  TSettingsFile& file = *opened.File;
  TSettingsResult w = file.AppendSetting("Mine", WithMaxRings(77));
  ASSERT_TRUE(w.Ok) << w.Message;
  // Indexes start at 0, so the ninth entry gets 8, which is the count before the save.
  EXPECT_EQ(w.Index, 8);
  EXPECT_EQ(file.Count(), 9);
  EXPECT_EQ(file.Store().Text(8), "Mine");

  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  ASSERT_EQ(bytes.size(), 2974u);
  EXPECT_EQ(WordAt(bytes, 0), 9);
  EXPECT_EQ(WordAt(bytes, 2), SettingsVersion);
  TNameField name = FreshNameField("Mine");
  // The eight default entries end at 2644, so the new name starts there and the file grows by 330
  // to 2974.
  EXPECT_TRUE(std::equal(name.begin(), name.end(), bytes.begin() + 2644));
  auto record = RecordBytes(WithMaxRings(77));
  EXPECT_TRUE(std::equal(record.begin(), record.end(), bytes.begin() + 2644 + 32));

  TSettings back{};
  Palettes palettes(3);
  ASSERT_TRUE(file.ReadSetting(8, back, palettes).Ok);
  EXPECT_EQ(back.MaxRings.Position, 77);
}

TEST(SettingsFile, WriteSettingReplacesInPlaceAndKeepsRenames) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  TSettingsFile& file = *opened.File;
  *file.Store().At(3) = "Renamed";
  // The new name was set in the store alone; the save has to take it from there and write it along
  // with the record.
  TSettingsResult w = file.WriteSetting(3, WithMaxRings(5));
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 3);
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(bytes.size(), 2644u);
  EXPECT_EQ(WordAt(bytes, 0), 8);
  EXPECT_EQ(NameOfField(std::span<const std::uint8_t, 32>(bytes.data() + SettingsEntryOffset(3), 32)), "Renamed");
  // Entry 3 starts at 4 + 3 * 330 = 994, its record at 1026, and the position word lies 4 bytes
  // further on, at 1030.
  EXPECT_EQ(WordAt(bytes, SettingsEntryOffset(3) + 32 + offsetof(TSettings, MaxRings.Position)), 5);
  EXPECT_EQ(file.Store().Text(3), "Renamed");
  EXPECT_EQ(file.Count(), 8);
  EXPECT_FALSE(file.WriteSetting(8, BuiltInSettings()).Ok);  // no such setting in the store
}

TEST(SettingsFile, NamesUpTo31Characters) {
  TempFolder dir;
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  const std::string name31(31, 'n');
  ASSERT_TRUE(opened.File->AppendSetting(name31, BuiltInSettings()).Ok);
  // Too long a name is no error: of 35 characters the first 31 are saved, and the store shows the
  // cut name as well.
  ASSERT_TRUE(opened.File->AppendSetting(std::string(35, 'm'), BuiltInSettings()).Ok);
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(std::string(bytes.begin() + 2644, bytes.begin() + 2644 + 31), name31);
  EXPECT_EQ(bytes[2644 + 31], 0);
  EXPECT_EQ(opened.File->Store().Text(8), name31);
  EXPECT_EQ(opened.File->Store().Text(9), std::string(31, 'm'));
}

TEST(SettingsFile, ReadSettingBindsThePalette) {
  TempFolder dir;
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  TSettingsFile& file = *opened.File;
  Palettes palettes(7);
  const std::string long31(31, 'L');
  palettes.Add(long31);  // item 7

  struct Case {
    const char* what;
    std::string storedName;
    std::int16_t storedSelection;
    bool noTerminator;
    int wantSelection;  // -2: any palette, drawn at random
  } cases[] = {
      {"found elsewhere in the list", "p5.pal", 2, false, 5},
      {"found where it was", "p5.pal", 5, false, 5},
      {"gone", "vanished.pal", 3, false, -2},
      {"empty, as in a fresh file", "", 0, false, -2},
      {"31 characters without a zero", long31, 0, true, 7},
  };
  // The seed fixes which palettes the two random cases draw.
  SeedRandom(12345);
  // The stored name decides, not the stored index: "p5.pal" saved with index 2 comes back as 5,
  // and a name that is not in the list leads to a random pick although index 3 would be in range.
  for (const Case& c : cases) {
    TSettings s = BuiltInSettings();
    std::memset(s.PaletteName, 0, sizeof s.PaletteName);
    // No terminator is copied. The zeros set just before end the name, except where the next line
    // fills byte 31 and leaves 32 letters without a zero.
    std::memcpy(s.PaletteName, c.storedName.data(), c.storedName.size());
    if (c.noTerminator) s.PaletteName[31] = 'L';
    s.PaletteChoice.Selection = c.storedSelection;
    s.PaletteChoice.Strings = 0xDEADBEEF;  // whatever the file held there
    ASSERT_TRUE(file.WriteSetting(1, s).Ok);

    TSettings read{};
    ASSERT_TRUE(file.ReadSetting(1, read, palettes).Ok) << c.what;
    // The handle in the file has no meaning for this run, so reading replaces it with that of the
    // list passed in.
    EXPECT_EQ(read.PaletteChoice.Strings, palettes.Handle()) << c.what;
    EXPECT_EQ(NameListFromHandle(read.PaletteChoice.Strings), &palettes);
    if (c.wantSelection >= 0) {
      EXPECT_EQ(read.PaletteChoice.Selection, c.wantSelection) << c.what;
    } else {
      ASSERT_GE(read.PaletteChoice.Selection, 0) << c.what;
      ASSERT_LT(read.PaletteChoice.Selection, palettes.Count()) << c.what;
    }
    // The name must follow the selection, after a random pick too. Building a string from the
    // array needs a zero inside it, so the 31-character case must come back terminated.
    EXPECT_EQ(std::string(read.PaletteName), palettes.Text(read.PaletteChoice.Selection)) << c.what;
    EXPECT_EQ(read.MaxRings.Position, s.MaxRings.Position);
  }
}

TEST(SettingsFile, RandomPaletteUsesEveryPaletteInTime) {
  Palettes palettes(4);
  std::set<int> seen;
  SeedRandom(99);
  for (int i = 0; i < 200; ++i) {
    TSettings s = BuiltInSettings();  // empty palette name
    BindPalette(s, palettes);
    seen.insert(s.PaletteChoice.Selection);
  }
  // 200 draws miss a given one of four palettes with a chance of 0.75 to the power 200, and the
  // fixed seed gives the same draws on each run.
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

  TSettings s = BuiltInSettings();
  std::memcpy(s.PaletteName, "kept.pal", 9);
  // An empty list leaves nothing to draw from: the selection becomes -1 and the stored name is
  // left alone.
  BindPalette(s, TNameList());
  EXPECT_EQ(s.PaletteChoice.Selection, -1);
  EXPECT_STREQ(s.PaletteName, "kept.pal");
}

TEST(SettingsFile, StartupChoiceNamesAStoredSetting) {
  TNameList store;
  for (const char* s : {"one", "two", "three"}) store.Add(s);
  SeedRandom(7);
  for (int i = 0; i < 20; ++i) {
    TSettingChoice c = RandomChoice(store);
    EXPECT_EQ(c.Strings, store.Handle());
    ASSERT_GE(c.Selection, 0);
    // Three names allow 0, 1 and 2; a wrong index ends the test before Text is called with it.
    ASSERT_LT(c.Selection, 3);
    EXPECT_EQ(std::string(c.Name), store.Text(c.Selection));
  }
  // An empty store has no index to give, so a caller must compare Selection with NoSettingChoice
  // before using it.
  EXPECT_EQ(RandomChoice(TNameList()).Selection, NoSettingChoice);
}

// Files that cannot be trusted: the entries really present are used, messages say what
// is wrong, and the file is left exactly as it was.
}  // namespace
