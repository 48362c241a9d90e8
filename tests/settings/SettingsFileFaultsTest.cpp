/*
 * Checks how TSettingsFile copes with damaged files, refused writes and a lack of room. Open
 * returns the file object together with messages for the user; where the disk offers no usable
 * entry, the object holds one built-in setting in memory only. The tests put bytes or permissions
 * in place, open the file, save or read through the object, then compare the result with the bytes
 * on disk. Tests that change process-wide limits or the umask, or need a write refused by file
 * mode, run in a child process, whose exit code names the step that failed.
 */
#include "settings/MainSettingsFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// Files that cannot be trusted and writes that cannot be done: messages, a sound
// state, and files left as they were.

TEST(SettingsFile, BadFilesGiveMessagesAndASoundStore) {
  std::vector<std::uint8_t> cutShort = MakeFile(8, NumberedNames("e", 8));
  // Leaves 2544 bytes: seven whole entries end at 4 + 7 * 330 = 2314, and the 230 bytes after them
  // are a part of the eighth.
  cutShort.resize(cutShort.size() - 100);
  std::vector<std::uint8_t> noZeroName = MakeFile(1, {"x"});
  std::memset(noZeroName.data() + 4, 'Q', 32);
  std::vector<std::uint8_t> junk(1000);
  // A fixed pattern, so the outcome is known: the first bytes are 3, 10, 17 and 24, giving a count
  // of 0x0A03 = 2563 and a version of 0x1811. A file of 1000 bytes has room for three whole
  // entries, hence the two messages expected below.
  for (std::size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<std::uint8_t>(i * 7 + 3);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> names;  // the store afterwards
    // True where the count is 0 or no whole entry follows the header; the store then holds the
    // single name "Preset 00".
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
    // The junk row has no expected names, since its entries have arbitrary ones; its store is
    // checked by count and by reading it.
    if (!c.names.empty() || !std::string(c.what).starts_with("not")) {
      EXPECT_EQ(Names(file.Store()), c.names) << c.what;
    }
    EXPECT_EQ(file.MemoryOnly(), c.memoryOnly) << c.what;
    EXPECT_EQ(file.Count(), file.Store().Count()) << c.what;
    // Opening alone must not repair anything: the bytes on disk stay the same even when the store
    // holds a default in their place.
    EXPECT_EQ(dir.Read(SettingsFileName), c.bytes) << c.what << ": the file must not be touched";

    // Every setting in the store can be read; the next one cannot.
    Palettes palettes(2);
    for (int i = 0; i < file.Count(); ++i) {
      TSettings s{};
      TSettingsResult r = file.ReadSetting(static_cast<std::uint16_t>(i), s, palettes);
      EXPECT_TRUE(r.Ok) << c.what << " " << i << ": " << r.Message;
    }
    // The -7 is a mark: reading at index Count() must fail and leave the caller's record alone.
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
  // The palette picked may differ between two reads, so the selection and the full 32 bytes of the
  // name are made equal in both records before they are compared byte by byte.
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
    // The size and count follow from the index: an entry saved at index 2 gives 4 + 3 * 330 = 994
    // bytes and a count of 3, whatever count the file claimed before.
    std::uint16_t wantIndex;
    std::size_t wantSize;
    std::uint16_t wantVersion;
  } cases[] = {
      {"empty file, saved in place", {}, false, 0, 334, SettingsVersion},
      {"empty file, appended", {}, true, 0, 334, SettingsVersion},
      {"count 0, another version", MakeFile(0, {}, 0x0410), true, 0, 334, SettingsVersion},
      {"count beyond the entries", MakeFile(5, {"a", "b"}), true, 2, 994, SettingsVersion},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write(SettingsFileName, c.bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    TSettingsFile& file = *opened.File;
    // Writing setting 0 is allowed although the file has no entry 0 yet: the setting held in
    // memory becomes the file's first entry.
    TSettingsResult w = c.append ? file.AppendSetting("Saved", WithMaxRings(9)) : file.WriteSetting(0, WithMaxRings(9));
    ASSERT_TRUE(w.Ok) << c.what << ": " << w.Message;
    EXPECT_EQ(w.Index, c.wantIndex) << c.what;
    std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
    EXPECT_EQ(bytes.size(), c.wantSize) << c.what;
    EXPECT_EQ(WordAt(bytes, 0), c.wantIndex + 1) << c.what;
    EXPECT_EQ(WordAt(bytes, 2), c.wantVersion) << c.what;
    // A save that succeeds ends the memory-only state, as the setting now exists on disk.
    EXPECT_FALSE(file.MemoryOnly());
    EXPECT_EQ(file.Count(), c.wantIndex + 1) << c.what;

    // The first object is let go before the file is opened again, so the checks below rest on what
    // is on disk and not on its store.
    opened.File.reset();
    TSettingsOpen again = TSettingsFile::Open(dir / SettingsFileName);
    EXPECT_EQ(again.File->Count(), c.wantIndex + 1) << c.what;
    // Saving in place keeps the name the store already showed; an append takes the name passed in.
    EXPECT_EQ(again.File->Store().Text(c.wantIndex), c.append ? "Saved" : "Preset 00") << c.what;
  }
}

TEST(SettingsFile, FolderInThePlaceOfTheFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / SettingsFileName);
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  ASSERT_EQ(opened.Messages.size(), 1u);
  EXPECT_NE(opened.Messages[0].Text.find("folder"), std::string::npos);
  // With a folder in the way the program can still run on the built-in setting, but a save has
  // nowhere to go and must say so.
  EXPECT_TRUE(opened.File->MemoryOnly());
  EXPECT_EQ(opened.File->Count(), 1);
  TSettingsResult w = opened.File->AppendSetting("x", BuiltInSettings());
  EXPECT_FALSE(w.Ok);
  EXPECT_FALSE(w.Message.empty());
}

TEST(SettingsFile, PathsAreNotCut) {
  TempFolder dir;
  // Two folder names of 90 characters push the path past 180, while each stays within the length
  // common file systems allow for one name.
  std::filesystem::path deep = dir.Path() / std::string(90, 'a') / std::string(90, 'b');
  std::filesystem::create_directories(deep);
  const std::string path = (deep / SettingsFileName).string();
  ASSERT_GT(path.size(), 180u);
  TSettingsOpen opened = TSettingsFile::Open(path);
  // No file was there, so Open made the default one with eight presets, 4 + 8 * 330 = 2644 bytes;
  // finding it at the full path shows that the name was not shortened on the way.
  EXPECT_EQ(opened.File->Count(), 8);
  EXPECT_EQ(std::filesystem::file_size(path), 2644u);
}

TEST(SettingsFile, ClosedFileRefusesWork) {
  TempFolder dir;
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  // The object outlives Close, so later calls must fail cleanly rather than use the closed file;
  // the unchanged size below shows that the append wrote nothing.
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
        // A file that can be read but not written opens without a message; the refusal comes with
        // the first save.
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
  // Both refused saves must leave the file as it was, header included.
  EXPECT_EQ(dir.Read(SettingsFileName), DefaultSettingsFileBytes());
}

TEST(SettingsFile, DefaultFileThatCannotBeMadeIsReported) {
  TempFolder dir;
  // Mode 0555 lets the folder be listed and entered, but no file can be made in it.
  chmod(dir.Path().c_str(), 0555);
  const std::string path = dir / SettingsFileName;
  int code = InChild(
      [&] {
        TSettingsOpen opened = TSettingsFile::Open(path);
        // The second message is the one that tells why no default file was made; the program then
        // goes on with one setting in memory, and an append has to fail too.
        if (opened.Messages.size() != 2) return 1;
        if (opened.Messages[1].Text.find("Could not make") == std::string::npos) return 2;
        if (!opened.File->MemoryOnly() || opened.File->Count() != 1) return 3;
        return opened.File->AppendSetting("x", BuiltInSettings()).Ok ? 4 : 0;
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(SettingsFile, DefaultFileIsMadeWholeOrNotAtAll) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  int code = InChild([&] {
    // Writing past the file-size limit raises SIGXFSZ, which ends the process by default; with the
    // signal ignored, the write returns an error that the code under test can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};  // less than the 2644 bytes it needs
    // The limit holds for the whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in the child.
    setrlimit(RLIMIT_FSIZE, &limit);
    TSettingsOpen opened = TSettingsFile::Open(path);
    if (opened.Messages.size() != 2) return 1;
    if (opened.Messages[1].Text.find("Could not write the default file") == std::string::npos) return 2;
    return opened.File->MemoryOnly() ? 0 : 3;
  });
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "neither the file nor its temporary copy stays";
}

TEST(SettingsFile, DefaultFileHasOrdinaryPermissions) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  int code = InChild([&] {
    // The umask belongs to the process, so it too is changed in the child. Ordinary permissions
    // are 0666 less the mask: 0666 without 027 gives the 0640 expected below.
    umask(027);
    TSettingsOpen opened = TSettingsFile::Open(path);
    return opened.File->Count() == 8 ? 0 : 1;
  });
  EXPECT_EQ(code, 0);
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // The folder must hold just the settings file, with no temporary file left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(SettingsFile, WriteThatRunsOutOfRoomIsReported) {
  TempFolder dir;
  dir.Write(SettingsFileName, DefaultSettingsFileBytes());
  const std::string path = dir / SettingsFileName;
  int code = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    // The limit is 2744 bytes, while an append needs 4 + 9 * 330 = 2974, so the write can stop in
    // the middle of the new entry.
    rlimit limit{2644 + 100, 2644 + 100};  // room for part of one more entry only
    setrlimit(RLIMIT_FSIZE, &limit);
    TSettingsOpen opened = TSettingsFile::Open(path);
    TSettingsResult w = opened.File->AppendSetting("too much", BuiltInSettings());
    if (w.Ok || w.Message.empty()) return 1;
    if (opened.File->Count() != 8) return 2;
    // Entry 2 ends at 4 + 3 * 330 = 994, well below the limit, so a failed append must not keep
    // later saves in place from working.
    return opened.File->WriteSetting(2, BuiltInSettings()).Ok ? 0 : 3;  // in place still fits
  });
  EXPECT_EQ(code, 0);
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  EXPECT_EQ(WordAt(bytes, 0), 8);  // the count was not raised over a partial entry
  TSettingsOpen opened = TSettingsFile::Open(path);
  // Any bytes of the ninth entry that did reach the disk lie past the eight counted ones and are
  // passed over without a message.
  EXPECT_TRUE(opened.Messages.empty());
  EXPECT_EQ(opened.File->Count(), 8);
}

// Two programs on one file.

TEST(SettingsFile, ArbitraryFilesOpenSoundly) {
  // The fixed seed gives the same files in every run, so a failure can be repeated. The arithmetic
  // is unsigned and wraps at 32 bits by definition.
  std::uint32_t seed = 77;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  TNameList palettes;
  palettes.Add("a.pal");
  for (int round = 0; round < 150; ++round) {
    TempFolder dir;
    // Lengths run from 0 to 1399, so a file holds at most four whole entries, (1399 - 4) / 330,
    // and may be shorter than its header.
    std::vector<std::uint8_t> bytes(next() % 1400);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(next() >> 24);
    // Byte 1 is the high half of the count; clearing it in odd rounds keeps the count at 255 or
    // less, against up to 65535 otherwise.
    if (bytes.size() >= 2 && (round & 1)) bytes[1] = 0;  // small counts more often
    dir.Write(SettingsFileName, bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    TSettingsFile& file = *opened.File;
    // The store is never empty: with no usable entry it holds the built-in setting, so callers can
    // always read index 0.
    ASSERT_GE(file.Count(), 1);
    ASSERT_EQ(file.Count(), file.Store().Count());
    // The count may not exceed the whole entries present, or 1 for the built-in setting. Sizes
    // below 4 are handled first because size() - 4 is unsigned and would wrap to a huge bound.
    ASSERT_LE(file.Count(), bytes.size() < 4 ? 1u : std::max<std::size_t>(1, (bytes.size() - 4) / 330));
    for (int i = 0; i < file.Count(); ++i) {
      TSettings s{};
      ASSERT_TRUE(file.ReadSetting(static_cast<std::uint16_t>(i), s, palettes).Ok);
      // A name field has 32 bytes including the zero, so a listed name has at most 31 characters
      // even when the field holds no zero.
      ASSERT_LE(file.Store().Text(i).size(), 31u);
    }
    ASSERT_EQ(dir.Read(SettingsFileName), bytes);
  }
}

}  // namespace
