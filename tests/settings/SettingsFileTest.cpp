#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Random.h"
#include "settings/SettingsEntries.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

std::vector<std::string> Names(const TNameList& list) {
  std::vector<std::string> out;
  list.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

// A palette list p0.pal, p1.pal, ...
struct Palettes : TNameList {
  explicit Palettes(int n) {
    for (int i = 0; i < n; ++i) Add("p" + std::to_string(i) + ".pal");
  }
};

TSettings WithMaxRings(std::int16_t position) {
  TSettings s = BuiltInSettings();
  s.MaxRings.Position = position;
  return s;
}

TEST(SettingsNames, FormatTwoDigitsPutsAZeroBeforeSmallNumbers) {
  struct Case {
    std::int16_t n;
    const char* text;
  } cases[] = {{0, "00"},  {7, "07"},    {9, "09"},    {10, "10"},   {11, "11"},
               {99, "99"}, {100, "100"}, {-5, "0-5"},  {-9, "0-9"},  {-10, "-10"}};
  for (const Case& c : cases) EXPECT_EQ(FormatTwoDigits(c.n), c.text) << c.n;
}

TEST(SettingsNames, FindNameIsExactAndFindsTheFirst) {
  TNameList list;
  for (const char* s : {"Fire.pal", "ice.pal", "fire.pal", "ice.pal"}) list.Add(s);
  EXPECT_EQ(FindName(list, "ice.pal"), 1);
  EXPECT_EQ(FindName(list, "fire.pal"), 2);  // case-sensitive
  EXPECT_EQ(FindName(list, "ice"), -1);
  EXPECT_EQ(FindName(list, ""), -1);
  EXPECT_EQ(FindName(TNameList(), "x"), -1);
}

TEST(SettingsNames, NameFieldsAsWrittenAndRead) {
  TNameField preset = FreshNameField("Preset 00");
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
  ASSERT_EQ(bytes.size(), 2644u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4), (std::vector<std::uint8_t>{8, 0, 0x20, 4}));
  std::vector<std::uint8_t> firstName(bytes.begin() + 4, bytes.begin() + 36);
  std::vector<std::uint8_t> want = {'P', 'r', 'e', 's', 'e', 't', ' ', '0', '0', 0};
  want.insert(want.end(), 21, 0x20);
  want.push_back(0);
  EXPECT_EQ(firstName, want);
  const auto record = RecordBytes(BuiltInSettings());
  for (int i = 0; i < 8; ++i) {
    auto at = bytes.begin() + static_cast<std::ptrdiff_t>(SettingsEntryOffset(i) + 32);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), at)) << "record " << i;
  }
  EXPECT_EQ(bytes, DefaultSettingsFileBytes());

  // Opened again, it is simply read.
  opened.File.reset();
  TSettingsOpen again = TSettingsFile::Open(path);
  EXPECT_TRUE(again.Messages.empty());
  EXPECT_EQ(again.File->Count(), 8);
}

TEST(SettingsFile, OtherVersionWarnsAndStillLoads) {
  TempFolder dir;
  dir.Write(SettingsFileName, MakeFile(2, {"a", "b"}, 0x0410));
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  ASSERT_EQ(opened.Messages.size(), 1u);
  EXPECT_EQ(opened.Messages[0], (TFileMessage{"Error", "Settings are not from this version of Quorbits"}));
  EXPECT_EQ(Names(opened.File->Store()), (std::vector<std::string>{"a", "b"}));
}

TEST(SettingsFile, AppendAddsAnEntryAtTheEnd) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  TSettingsFile& file = *opened.File;
  TSettingsResult w = file.AppendSetting("Mine", WithMaxRings(77));
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 8);
  EXPECT_EQ(file.Count(), 9);
  EXPECT_EQ(file.Store().Text(8), "Mine");

  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  ASSERT_EQ(bytes.size(), 2974u);
  EXPECT_EQ(WordAt(bytes, 0), 9);
  EXPECT_EQ(WordAt(bytes, 2), SettingsVersion);
  TNameField name = FreshNameField("Mine");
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
  TSettingsResult w = file.WriteSetting(3, WithMaxRings(5));
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 3);
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(bytes.size(), 2644u);
  EXPECT_EQ(WordAt(bytes, 0), 8);
  EXPECT_EQ(NameOfField(std::span<const std::uint8_t, 32>(bytes.data() + SettingsEntryOffset(3), 32)), "Renamed");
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
  SeedRandom(12345);
  for (const Case& c : cases) {
    TSettings s = BuiltInSettings();
    std::memset(s.PaletteName, 0, sizeof s.PaletteName);
    std::memcpy(s.PaletteName, c.storedName.data(), c.storedName.size());
    if (c.noTerminator) s.PaletteName[31] = 'L';
    s.PaletteChoice.Selection = c.storedSelection;
    s.PaletteChoice.Strings = 0xDEADBEEF;  // whatever the file held there
    ASSERT_TRUE(file.WriteSetting(1, s).Ok);

    TSettings read{};
    ASSERT_TRUE(file.ReadSetting(1, read, palettes).Ok) << c.what;
    EXPECT_EQ(read.PaletteChoice.Strings, palettes.Handle()) << c.what;
    EXPECT_EQ(NameListFromHandle(read.PaletteChoice.Strings), &palettes);
    if (c.wantSelection >= 0) {
      EXPECT_EQ(read.PaletteChoice.Selection, c.wantSelection) << c.what;
    } else {
      ASSERT_GE(read.PaletteChoice.Selection, 0) << c.what;
      ASSERT_LT(read.PaletteChoice.Selection, palettes.Count()) << c.what;
    }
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
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));

  TSettings s = BuiltInSettings();
  std::memcpy(s.PaletteName, "kept.pal", 9);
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
    ASSERT_LT(c.Selection, 3);
    EXPECT_EQ(std::string(c.Name), store.Text(c.Selection));
  }
  EXPECT_EQ(RandomChoice(TNameList()).Selection, -1);
}

// Files that cannot be trusted: the entries really present are used, messages say what
// is wrong, and the file is left exactly as it was.
TEST(SettingsFile, BadFilesGiveMessagesAndASoundStore) {
  std::vector<std::uint8_t> cutShort = MakeFile(8, NumberedNames("e", 8));
  cutShort.resize(cutShort.size() - 100);
  std::vector<std::uint8_t> noZeroName = MakeFile(1, {"x"});
  std::memset(noZeroName.data() + 4, 'Q', 32);
  std::vector<std::uint8_t> junk(1000);
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 7 + 3);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> names;  // the store afterwards
    bool memoryOnly;
    std::size_t messages;
  } cases[] = {
      {"empty file", {}, {"Preset 00"}, true, 1},
      {"shorter than a header", {1, 0, 0x20}, {"Preset 00"}, true, 1},
      {"count of 0", MakeFile(0, {}), {"Preset 00"}, true, 1},
      {"count of 0 with entries after it", MakeFile(0, {"a", "b"}), {"Preset 00"}, true, 1},
      {"count beyond the entries", MakeFile(10, {"a", "b"}), {"a", "b"}, false, 1},
      {"count with no entries at all", MakeFile(3, {}), {"Preset 00"}, true, 1},
      {"cut short in an entry", cutShort, NumberedNames("e", 7), false, 1},
      {"more entries than counted", MakeFile(1, {"a", "b"}), {"a"}, false, 0},
      {"name without a zero", noZeroName, {std::string(31, 'Q')}, false, 0},
      {"not a settings file", junk, {}, false, 2},  // other version, count beyond the file
  };
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write(SettingsFileName, c.bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    TSettingsFile& file = *opened.File;
    EXPECT_EQ(opened.Messages.size(), c.messages) << c.what;
    for (const TFileMessage& m : opened.Messages) EXPECT_FALSE(m.Text.empty()) << c.what;
    if (!c.names.empty() || !std::string(c.what).starts_with("not")) {
      EXPECT_EQ(Names(file.Store()), c.names) << c.what;
    }
    EXPECT_EQ(file.MemoryOnly(), c.memoryOnly) << c.what;
    EXPECT_EQ(file.Count(), file.Store().Count()) << c.what;
    EXPECT_EQ(dir.Read(SettingsFileName), c.bytes) << c.what << ": the file must not be touched";

    // Every setting in the store can be read; the next one cannot.
    Palettes palettes(2);
    for (int i = 0; i < file.Count(); ++i) {
      TSettings s{};
      TSettingsResult r = file.ReadSetting(static_cast<std::uint16_t>(i), s, palettes);
      EXPECT_TRUE(r.Ok) << c.what << " " << i << ": " << r.Message;
    }
    TSettings untouched = WithMaxRings(-7);
    EXPECT_FALSE(file.ReadSetting(file.Count(), untouched, palettes).Ok) << c.what;
    EXPECT_EQ(untouched.MaxRings.Position, -7);
  }
}

TEST(SettingsFile, MemoryOnlySettingIsTheBuiltInDefault) {
  TempFolder dir;
  dir.Write(SettingsFileName, MakeFile(0, {}));
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  ASSERT_TRUE(opened.File->MemoryOnly());
  EXPECT_NE(opened.Messages.at(0).Text.find("built-in default"), std::string::npos);
  Palettes palettes(3);
  TSettings s{};
  ASSERT_TRUE(opened.File->ReadSetting(0, s, palettes).Ok);
  TSettings want = BuiltInSettings();
  BindPalette(want, palettes);
  s.PaletteChoice.Selection = want.PaletteChoice.Selection = 0;  // random palette aside
  std::memset(s.PaletteName, 0, 32);
  std::memset(want.PaletteName, 0, 32);
  EXPECT_EQ(RecordBytes(s), RecordBytes(want));
}

// A save into a file that held no usable entry turns it into a sound settings file.
TEST(SettingsFile, SavingIntoABadFileAppendsWhereTheEntriesEnd) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool append;  // AppendSetting, else WriteSetting(0)
    std::uint16_t wantIndex;
    std::size_t wantSize;
    std::uint16_t wantVersion;
  } cases[] = {
      {"empty file, saved in place", {}, false, 0, 334, SettingsVersion},
      {"empty file, appended", {}, true, 0, 334, SettingsVersion},
      {"count 0", MakeFile(0, {}, 0x0410), true, 0, 334, 0x0410},
      {"count beyond the entries", MakeFile(5, {"a", "b"}), true, 2, 994, SettingsVersion},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write(SettingsFileName, c.bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    TSettingsFile& file = *opened.File;
    TSettingsResult w = c.append ? file.AppendSetting("Saved", WithMaxRings(9)) : file.WriteSetting(0, WithMaxRings(9));
    ASSERT_TRUE(w.Ok) << c.what << ": " << w.Message;
    EXPECT_EQ(w.Index, c.wantIndex) << c.what;
    std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
    EXPECT_EQ(bytes.size(), c.wantSize) << c.what;
    EXPECT_EQ(WordAt(bytes, 0), c.wantIndex + 1) << c.what;
    EXPECT_EQ(WordAt(bytes, 2), c.wantVersion) << c.what;
    EXPECT_FALSE(file.MemoryOnly());
    EXPECT_EQ(file.Count(), c.wantIndex + 1) << c.what;

    opened.File.reset();
    TSettingsOpen again = TSettingsFile::Open(dir / SettingsFileName);
    EXPECT_EQ(again.File->Count(), c.wantIndex + 1) << c.what;
    EXPECT_EQ(again.File->Store().Text(c.wantIndex), c.append ? "Saved" : "Preset 00") << c.what;
  }
}

TEST(SettingsFile, FolderInThePlaceOfTheFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / SettingsFileName);
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  ASSERT_EQ(opened.Messages.size(), 1u);
  EXPECT_NE(opened.Messages[0].Text.find("folder"), std::string::npos);
  EXPECT_TRUE(opened.File->MemoryOnly());
  EXPECT_EQ(opened.File->Count(), 1);
  TSettingsResult w = opened.File->AppendSetting("x", BuiltInSettings());
  EXPECT_FALSE(w.Ok);
  EXPECT_FALSE(w.Message.empty());
}

TEST(SettingsFile, PathsAreNotCut) {
  TempFolder dir;
  std::filesystem::path deep = dir.Path() / std::string(90, 'a') / std::string(90, 'b');
  std::filesystem::create_directories(deep);
  const std::string path = (deep / SettingsFileName).string();
  ASSERT_GT(path.size(), 180u);
  TSettingsOpen opened = TSettingsFile::Open(path);
  EXPECT_EQ(opened.File->Count(), 8);
  EXPECT_EQ(std::filesystem::file_size(path), 2644u);
}

TEST(SettingsFile, ClosedFileRefusesWork) {
  TempFolder dir;
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  opened.File->Close();
  TSettings s{};
  Palettes palettes(1);
  EXPECT_FALSE(opened.File->ReadSetting(0, s, palettes).Ok);
  EXPECT_FALSE(opened.File->WriteSetting(0, s).Ok);
  EXPECT_FALSE(opened.File->AppendSetting("x", s).Ok);
  EXPECT_EQ(dir.Read(SettingsFileName).size(), 2644u);
}

// Saves that cannot be written are reported, and the file keeps a count that covers
// only whole entries.
TEST(SettingsFile, ReadOnlyFileSaveIsReported) {
  TempFolder dir;
  dir.Write(SettingsFileName, DefaultSettingsFileBytes());
  chmod(dir.Path().c_str(), 0755);
  chmod((dir / SettingsFileName).c_str(), 0444);
  const std::string path = dir / SettingsFileName;
  int code = InChild(
      [&] {
        TSettingsOpen opened = TSettingsFile::Open(path);
        if (!opened.Messages.empty() || opened.File->Count() != 8) return 1;
        TSettingsResult a = opened.File->AppendSetting("x", BuiltInSettings());
        TSettingsResult w = opened.File->WriteSetting(0, BuiltInSettings());
        if (a.Ok || w.Ok) return 2;
        if (a.Message.find("read-only") == std::string::npos) return 3;
        TNameList palettes;
        palettes.Add("a.pal");
        TSettings s{};
        return opened.File->ReadSetting(7, s, palettes).Ok ? 0 : 4;  // reading still works
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read(SettingsFileName), DefaultSettingsFileBytes());
}

TEST(SettingsFile, DefaultFileThatCannotBeMadeIsReported) {
  TempFolder dir;
  chmod(dir.Path().c_str(), 0555);
  const std::string path = dir / SettingsFileName;
  int code = InChild(
      [&] {
        TSettingsOpen opened = TSettingsFile::Open(path);
        if (opened.Messages.size() != 2) return 1;
        if (opened.Messages[1].Text.find("Could not make") == std::string::npos) return 2;
        if (!opened.File->MemoryOnly() || opened.File->Count() != 1) return 3;
        return opened.File->AppendSetting("x", BuiltInSettings()).Ok ? 4 : 0;
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SettingsFile, WriteThatRunsOutOfRoomIsReported) {
  TempFolder dir;
  dir.Write(SettingsFileName, DefaultSettingsFileBytes());
  const std::string path = dir / SettingsFileName;
  int code = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{2644 + 100, 2644 + 100};  // room for part of one more entry only
    setrlimit(RLIMIT_FSIZE, &limit);
    TSettingsOpen opened = TSettingsFile::Open(path);
    TSettingsResult w = opened.File->AppendSetting("too much", BuiltInSettings());
    if (w.Ok || w.Message.empty()) return 1;
    if (opened.File->Count() != 8) return 2;
    return opened.File->WriteSetting(2, BuiltInSettings()).Ok ? 0 : 3;  // in place still fits
  });
  EXPECT_EQ(code, 0);
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(WordAt(bytes, 0), 8);  // the count was not raised over a partial entry
  TSettingsOpen opened = TSettingsFile::Open(path);
  EXPECT_TRUE(opened.Messages.empty());
  EXPECT_EQ(opened.File->Count(), 8);
}

// Two programs on one file.

TEST(SettingsFile, AppendGoesAfterEntriesAnotherProgramAdded) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  TSettingsFile& file = *opened.File;
  TNameField other = FreshNameField("From the merge tool");
  auto record = RecordBytes(WithMaxRings(3));
  ASSERT_TRUE(WriteEntry(path, -1, other, std::span<const std::uint8_t, 298>(record.data(), 298)).Ok);

  TSettingsResult w = file.AppendSetting("Mine", WithMaxRings(4));
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 9);
  EXPECT_EQ(file.Count(), 10);
  EXPECT_EQ(file.Store().Text(8), "From the merge tool");
  EXPECT_EQ(file.Store().Text(9), "Mine");
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(bytes.size(), SettingsEntryOffset(10));
  EXPECT_EQ(WordAt(bytes, 0), 10);

  // A save in place meanwhile keeps the other program's entry too.
  ASSERT_TRUE(WriteEntry(path, -1, other, std::span<const std::uint8_t, 298>(record.data(), 298)).Ok);
  ASSERT_TRUE(file.WriteSetting(0, WithMaxRings(5)).Ok);
  EXPECT_EQ(file.Count(), 11);
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 11);
}

TEST(SettingsFile, AppendsFromTwoProcessesAreAllKept) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsFile::Open(path);  // the default file, 8 entries
  constexpr int each = 40;
  auto mainProgram = [&] {
    TSettingsOpen opened = TSettingsFile::Open(path);
    for (int i = 0; i < each; ++i)
      if (!opened.File->AppendSetting("main " + std::to_string(i), WithMaxRings(static_cast<std::int16_t>(i))).Ok)
        return 1;
    return opened.File->Count() >= 8 + each ? 0 : 2;
  };
  auto mergeTool = [&] {
    auto record = RecordBytes(BuiltInSettings());
    for (int i = 0; i < each; ++i) {
      TNameField name = FreshNameField("merge " + std::to_string(i));
      if (!WriteEntry(path, -1, name, std::span<const std::uint8_t, 298>(record.data(), 298)).Ok) return 1;
    }
    return 0;
  };
  pid_t a = fork();
  if (a == 0) _exit(mainProgram());
  pid_t b = fork();
  if (b == 0) _exit(mergeTool());
  int sa = 0, sb = 0;
  waitpid(a, &sa, 0);
  waitpid(b, &sb, 0);
  EXPECT_TRUE(WIFEXITED(sa) && WEXITSTATUS(sa) == 0);
  EXPECT_TRUE(WIFEXITED(sb) && WEXITSTATUS(sb) == 0);

  TSettingsOpen opened = TSettingsFile::Open(path);
  EXPECT_TRUE(opened.Messages.empty());
  ASSERT_EQ(opened.File->Count(), 8 + 2 * each);
  EXPECT_EQ(std::filesystem::file_size(path), SettingsEntryOffset(8 + 2 * each));
  std::set<std::string> names;
  opened.File->Store().ForEach([&](const std::string& s) { names.insert(s); });
  for (int i = 0; i < each; ++i) {
    EXPECT_TRUE(names.count("main " + std::to_string(i))) << i;
    EXPECT_TRUE(names.count("merge " + std::to_string(i))) << i;
  }
}

TEST(SettingsFile, AppendWaitsForAnotherProgramsLock) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsFile::Open(path);
  int fd = open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  pid_t child = fork();
  if (child == 0) {
    TSettingsOpen opened = TSettingsFile::Open(path);
    _exit(opened.File->AppendSetting("waited", BuiltInSettings()).Ok ? 0 : 1);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 8) << "the append must wait for the lock";
  flock(fd, LOCK_UN);
  close(fd);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 9);
}

}  // namespace

namespace {

using namespace settings_test;

// Files of arbitrary length and content: opening never reads past the end, the store
// and the count agree, every listed setting reads, and the file is left untouched.
TEST(SettingsFile, ArbitraryFilesOpenSoundly) {
  std::uint32_t seed = 77;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  TNameList palettes;
  palettes.Add("a.pal");
  for (int round = 0; round < 150; ++round) {
    TempFolder dir;
    std::vector<std::uint8_t> bytes(next() % 1400);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(next() >> 24);
    if (bytes.size() >= 2 && (round & 1)) bytes[1] = 0;  // small counts more often
    dir.Write(SettingsFileName, bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    TSettingsFile& file = *opened.File;
    ASSERT_GE(file.Count(), 1);
    ASSERT_EQ(file.Count(), file.Store().Count());
    ASSERT_LE(file.Count(), bytes.size() < 4 ? 1u : std::max<std::size_t>(1, (bytes.size() - 4) / 330));
    for (int i = 0; i < file.Count(); ++i) {
      TSettings s{};
      ASSERT_TRUE(file.ReadSetting(static_cast<std::uint16_t>(i), s, palettes).Ok);
      ASSERT_LE(file.Store().Text(i).size(), 31u);
    }
    ASSERT_EQ(dir.Read(SettingsFileName), bytes);
  }
}

}  // namespace
