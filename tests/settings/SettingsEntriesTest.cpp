/*
 * Checks the copying of raw entries between settings files: TSettingsEntries lists a file's names
 * and reads entries as bytes, and WriteEntry puts such bytes into a file given by its path. The
 * tests lay out files byte by byte in a temporary folder, run these calls and read the result back
 * from disk. A file is a 4-byte header, a count word then a version word, followed by 330-byte
 * entries that begin with a 32-byte name. LoadNames has to succeed before ReadEntry gives
 * anything, and ReadEntry then works on the file loaded last.
 */
#include "settings/MergeEntries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// The range is not checked, so from + size must lie within b; callers assert the file's size first
// where a write could have changed it.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& b, std::size_t from, std::size_t size) {
  return {b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + size)};
}

// Joins name and record in the order they have on disk, so the result compares directly with a
// 330-byte slice of a file.
std::vector<std::uint8_t> BytesOf(const TRawEntry& e) {
  std::vector<std::uint8_t> b(e.Name.begin(), e.Name.end());
  b.insert(b.end(), e.Record.begin(), e.Record.end());
  return b;
}

TEST(SettingsEntries, CopyingAnEntryAppendsItByteForByte) {
  TempFolder dir;
  std::vector<std::uint8_t> source = MakeFile(6, NumberedNames("src ", 6));
  // Entry 3's name field carries left-overs after its terminator, as a renamed one does.
  std::memcpy(source.data() + SettingsEntryOffset(3), "New\0old name", 12);
  // The 12 bytes are "New", its zero and the eight of "old name"; a copy that went through a
  // string would lose what follows the zero.
  dir.Write("source.sav", source);
  // The destination starts with another version so that the check further down can see the write
  // replace it.
  std::vector<std::uint8_t> dest = MakeFile(8, NumberedNames("dst ", 8), 0x0410);
  dir.Write("dest.sav", dest);

  TSettingsEntries from;
  TNameList sourceNames;
  TEntriesLoad load = from.LoadNames(dir / "source.sav", sourceNames);
  ASSERT_TRUE(load.Ok);
  EXPECT_TRUE(load.Messages.empty());
  EXPECT_EQ(sourceNames.Count(), 6);
  EXPECT_EQ(sourceNames.Text(3), "New");

  TRawEntry entry;
  ASSERT_TRUE(from.ReadEntry(3, entry).Ok);
  // Entry 3 starts at 4 + 3 * 330 = 994.
  EXPECT_EQ(BytesOf(entry), Slice(source, 994, 330));
  // An index of -1 asks for an append; the index given to the new entry comes back in w.Index,
  // here 8 after entries 0 to 7.
  TSettingsResult w = WriteEntry(dir / "dest.sav", -1, entry.Name, entry.Record);
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 8);

  std::vector<std::uint8_t> after = dir.Read("dest.sav");
  // Nine entries make 4 + 9 * 330 = 2974 bytes. This is an ASSERT because the slices below would
  // run past the end of a shorter file.
  ASSERT_EQ(after.size(), 2974u);
  EXPECT_EQ(WordAt(after, 0), 9);
  EXPECT_EQ(WordAt(after, 2), SettingsVersion);  // the entries were read as this version's
  // The eight old entries take 8 * 330 = 2640 bytes after the header and must not change; the new
  // one follows at 2644.
  EXPECT_EQ(Slice(after, 4, 2640), Slice(dest, 4, 2640));
  EXPECT_EQ(Slice(after, 2644, 330), Slice(source, 994, 330));

  TSettingsEntries to;
  TNameList destNames;
  EXPECT_TRUE(to.LoadNames(dir / "dest.sav", destNames).Messages.empty());  // version not checked
  EXPECT_EQ(destNames.Count(), 9);
  // The listed name stops at the first zero, although the left-overs behind it were copied too.
  EXPECT_EQ(destNames.Text(8), "New");
}

TEST(SettingsEntries, WriteInPlaceAndRefusals) {
  TempFolder dir;
  dir.Write("d.sav", MakeFile(3, {"a", "b", "c"}));
  TRawEntry entry;
  entry.Name = FreshNameField("in place");
  // Index 1 overwrites the second of three entries, so neither the size, 994 bytes, nor the count
  // of 3 may change.
  ASSERT_TRUE(WriteEntry(dir / "d.sav", 1, entry.Name, entry.Record).Ok);
  std::vector<std::uint8_t> bytes = dir.Read("d.sav");
  EXPECT_EQ(bytes.size(), SettingsEntryOffset(3));
  EXPECT_EQ(WordAt(bytes, 0), 3);
  EXPECT_EQ(NameOfField(std::span<const std::uint8_t, 32>(bytes.data() + SettingsEntryOffset(1), 32)), "in place");

  EXPECT_FALSE(WriteEntry(dir / "d.sav", 5, entry.Name, entry.Record).Ok);  // would leave a gap
  EXPECT_FALSE(WriteEntry(dir / "missing.sav", -1, entry.Name, entry.Record).Ok);
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.sav"));  // never made by a copy
  std::filesystem::create_directory(dir.Path() / "folder.sav");
  EXPECT_FALSE(WriteEntry(dir / "folder.sav", -1, entry.Name, entry.Record).Ok);
  // Compared after the refusals, so the write at index 5 is also shown to have left d.sav alone.
  EXPECT_EQ(dir.Read("d.sav"), bytes);
}

TEST(SettingsEntries, AppendGoesWhereTheWholeEntriesEnd) {
  TempFolder dir;
  dir.Write("d.sav", MakeFile(9, {"a", "b"}));  // the count promises more than is there
  TRawEntry entry;
  entry.Name = FreshNameField("copied");
  TSettingsResult w = WriteEntry(dir / "d.sav", -1, entry.Name, entry.Record);
  ASSERT_TRUE(w.Ok);
  // The index comes from the length, not from the stored 9: two whole entries are there, so the
  // new one is number 2 and the count drops to 3. Going by the 9 would put the entry far past the
  // end.
  EXPECT_EQ(w.Index, 2);
  std::vector<std::uint8_t> bytes = dir.Read("d.sav");
  EXPECT_EQ(bytes.size(), SettingsEntryOffset(3));
  EXPECT_EQ(WordAt(bytes, 0), 3);
}

TEST(SettingsEntries, FilesThatDidNotOpenAreNeverRead) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / "folder.sav");
  for (const char* name : {"missing.sav", "folder.sav"}) {
    TSettingsEntries file;
    TNameList names;
    // A name left in the list would belong to no open file, so a failed load has to empty the list
    // as well.
    names.Add("from before");
    TEntriesLoad load = file.LoadNames(dir / name, names);
    EXPECT_FALSE(load.Ok) << name;
    ASSERT_EQ(load.Messages.size(), 1u) << name;
    EXPECT_EQ(load.Messages[0].Caption, "Error");
    EXPECT_EQ(names.Count(), 0) << name;
    EXPECT_FALSE(file.IsOpen());
    TRawEntry entry;
    // The mark shows that a refused read leaves the caller's entry as it was.
    entry.Name[0] = 'k';
    EXPECT_FALSE(file.ReadEntry(0, entry).Ok) << name;
    EXPECT_EQ(entry.Name[0], 'k');
  }
}

TEST(SettingsEntries, LoadingAnotherFileReleasesTheFirst) {
  TempFolder dir;
  dir.Write("one.sav", MakeFile(2, {"a", "b"}));
  TSettingsEntries file;
  TNameList names;
  ASSERT_TRUE(file.LoadNames(dir / "one.sav", names).Ok);
  // The failed load must also drop one.sav; otherwise entry 0 could still be read while the list
  // no longer matches it.
  EXPECT_FALSE(file.LoadNames(dir / "gone.sav", names).Ok);
  TRawEntry entry;
  EXPECT_FALSE(file.ReadEntry(0, entry).Ok);  // not from the earlier file
}

TEST(SettingsEntries, UntrustworthyFilesListOnlyWhatIsThere) {
  std::vector<std::uint8_t> cut = MakeFile(4, NumberedNames("n", 4));
  // One byte short gives 1323 bytes: three whole entries end at 994, and the 329 bytes after them
  // are no entry.
  cut.resize(cut.size() - 1);
  std::vector<std::uint8_t> noZero = MakeFile(1, {"x"});
  // Fills the whole name field of entry 0, which starts right after the header, so no terminator
  // is left; 31 characters are expected back, the most a 32-byte field holds with its zero.
  std::memset(noZero.data() + 4, 'W', 32);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    std::vector<std::string> names;
    std::size_t messages;
  } cases[] = {
      {"empty", {}, {}, 1},
      {"count 0", MakeFile(0, {"a"}), {}, 1},
      {"count beyond the entries", MakeFile(5, {"a", "b"}), {"a", "b"}, 1},
      {"cut short", cut, NumberedNames("n", 3), 1},
      {"name without a zero", noZero, {std::string(31, 'W')}, 0},
      {"other version", MakeFile(1, {"v"}, 0x0001), {"v"}, 0},
  };
  // A damaged file still loads with Ok set; the damage shows in the messages and in the shorter
  // list. The listed indexes must be readable, those just outside on either side refused, and the
  // file left unchanged.
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write("f.sav", c.bytes);
    TSettingsEntries file;
    TNameList names;
    TEntriesLoad load = file.LoadNames(dir / "f.sav", names);
    EXPECT_TRUE(load.Ok) << c.what;
    EXPECT_EQ(load.Messages.size(), c.messages) << c.what;
    EXPECT_EQ(Names(names), c.names) << c.what;
    EXPECT_EQ(file.Count(), c.names.size()) << c.what;
    TRawEntry entry;
    for (int i = 0; i < file.Count(); ++i) EXPECT_TRUE(file.ReadEntry(i, entry).Ok) << c.what << " " << i;
    EXPECT_FALSE(file.ReadEntry(file.Count(), entry).Ok) << c.what;
    EXPECT_FALSE(file.ReadEntry(-1, entry).Ok) << c.what;
    EXPECT_EQ(dir.Read("f.sav"), c.bytes) << c.what;
  }
}

TEST(SettingsEntries, CopyIntoTheSameFile) {
  TempFolder dir;
  dir.Write("same.sav", MakeFile(2, {"a", "b"}));
  TSettingsEntries file;
  TNameList names;
  ASSERT_TRUE(file.LoadNames(dir / "same.sav", names).Ok);
  TRawEntry entry;
  ASSERT_TRUE(file.ReadEntry(1, entry).Ok);
  ASSERT_TRUE(WriteEntry(dir / "same.sav", -1, entry.Name, entry.Record).Ok);
  ASSERT_TRUE(WriteEntry(dir / "same.sav", -1, entry.Name, entry.Record).Ok);
  // The writes go through the path and not through this object, so its list stays at two while the
  // file grows to four entries.
  EXPECT_EQ(names.Count(), 2);  // the list shows what was loaded
  EXPECT_TRUE(file.ReadEntry(1, entry).Ok);
  TNameList reloaded;
  TSettingsEntries again;
  again.LoadNames(dir / "same.sav", reloaded);
  EXPECT_EQ(Names(reloaded), (std::vector<std::string>{"a", "b", "b", "b"}));
}

TEST(SettingsEntries, ReadOnlyDestinationIsReported) {
  TempFolder dir;
  dir.Write("ro.sav", MakeFile(1, {"a"}));
  chmod(dir.Path().c_str(), 0755);
  // Mode 0444 blocks writing but not reading, and 0755 on the folder keeps the file reachable for
  // other users.
  chmod((dir / "ro.sav").c_str(), 0444);
  const std::string path = dir / "ro.sav";
  // The child's exit code tells which step failed: 1 for the load, 2 for a write that succeeded or
  // gave another message.
  int code = InChild(
      [&] {
        TSettingsEntries source;
        TNameList names;
        if (!source.LoadNames(path, names).Ok || names.Count() != 1) return 1;  // reading works
        TRawEntry entry;
        TSettingsResult w = WriteEntry(path, -1, entry.Name, entry.Record);
        return !w.Ok && w.Message.find("read-only") != std::string::npos ? 0 : 2;
      },
      true);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read("ro.sav").size(), SettingsEntryOffset(1));
}

}  // namespace
