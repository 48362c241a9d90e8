// The merge window's steps over real files: choosing files (also failed dialogs and
// files that cannot be trusted), copying, and its two error messages.
#include "merge/MergeFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// The dialog adds the index of the chosen file type to the base, so this is a choice made under
// the first type.
constexpr int Chosen = FileChosenBase + 1;

// Copies the list into a vector, so that a whole list is compared at once and a mismatch prints
// both sides.
std::vector<std::string> Names(const TNameList& list) {
  std::vector<std::string> out;
  list.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

// Collects the message texts and checks each caption on the way. A wrong caption fails the test
// without stopping it.
std::vector<std::string> Texts(const TMergeStep& step) {
  std::vector<std::string> out;
  for (const TFileMessage& m : step.Messages) {
    EXPECT_EQ(m.Caption, "Error") << m.Text;
    out.push_back(m.Text);
  }
  return out;
}

class MergeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("src.sav", MakeFile(5, NumberedNames("src ", 5)));
    dir.Write("dst.sav", MakeFile(8, NumberedNames("dst ", 8)));
  }
  // Stands in for the dialog: hands over its result code and the full path of a file in the test's
  // folder.
  TMergeStep Choose(TMergeSide side, const std::string& name, int result = Chosen) {
    return files.ChooseFile(side, result, dir / name);
  }

  TempFolder dir;
  TMergeFiles files;
};

TEST_F(MergeFilesTest, ChoosingAFileLoadsItsNamesAndLabelsIt) {
  TMergeStep step = Choose(MergeSource, "src.sav");
  EXPECT_TRUE(step.Messages.empty());
  EXPECT_TRUE(step.Reload);
  EXPECT_EQ(step.Label, dir / "src.sav");
  EXPECT_EQ(Names(files.Names(MergeSource)), NumberedNames("src ", 5));
  EXPECT_TRUE(files.Names(MergeDestination).Count() == 0);
  EXPECT_EQ(files.Path(MergeSource), dir / "src.sav");
}

TEST_F(MergeFilesTest, CancelledOrFailedDialogsChangeNothing) {
  // A list must be loaded first, or the checks below could not tell an untouched list from an
  // emptied one.
  ASSERT_TRUE(Choose(MergeSource, "src.sav").Reload);
  struct Case {
    int result;
    // Only a cancel is silent; the negative codes and 0 each give one message.
    bool reported;
  } cases[] = {{FileDialogCancelled, false}, {-0x3002, true}, {-1, true}, {0, true}};
  for (const Case& c : cases) {
    // The path in the buffer names a good file: a failed dialog must not lead to it.
    TMergeStep step = files.ChooseFile(MergeSource, c.result, dir / "dst.sav");
    EXPECT_EQ(step.Messages.size(), c.reported ? 1u : 0u) << c.result;
    EXPECT_FALSE(step.Reload) << c.result;
    EXPECT_FALSE(step.Label) << c.result;
    EXPECT_EQ(Names(files.Names(MergeSource)), NumberedNames("src ", 5)) << c.result;
    EXPECT_EQ(files.Path(MergeSource), dir / "src.sav");
  }
}

TEST_F(MergeFilesTest, CopyAppendsTheEntryByteForByteAndReloads) {
  std::vector<std::uint8_t> source = dir.Read("src.sav");
  std::vector<std::uint8_t> before = dir.Read("dst.sav");
  Choose(MergeSource, "src.sav");
  Choose(MergeDestination, "dst.sav");
  // Source row 3, with the 8 rows the destination lists before the copy.
  TMergeStep step = files.CopySetting(3, 8);
  EXPECT_TRUE(step.Messages.empty());
  EXPECT_TRUE(step.Reload);
  EXPECT_EQ(step.SelectDestination, 8);
  EXPECT_EQ(step.SelectSource, 3);
  EXPECT_FALSE(step.Label);

  std::vector<std::uint8_t> after = dir.Read("dst.sav");
  // A file is a 4-byte header and 330 bytes per entry, so nine entries make 4 + 9 * 330 = 2974
  // bytes.
  ASSERT_EQ(after.size(), 4u + 9 * 330);
  EXPECT_EQ(WordAt(after, 0), 9);
  EXPECT_EQ(WordAt(after, 2), WordAt(before, 2));
  // The new entry starts at 4 + 8 * 330 = 2644, and source entry 3 at 4 + 3 * 330 = 994.
  EXPECT_TRUE(std::equal(after.begin() + 2644, after.end(), source.begin() + 994));
  EXPECT_EQ(files.Names(MergeDestination).Count(), 9);
  EXPECT_EQ(files.Names(MergeDestination).Text(8), "src 3");
  EXPECT_EQ(Names(files.Names(MergeSource)), NumberedNames("src ", 5));
}

TEST_F(MergeFilesTest, CopyRefusesWithoutDestinationThenWithoutSelection) {
  // The destination is checked first, so with neither the message is about the output.
  struct Case {
    const char* what;
    const char* dest;  // file chosen as destination, or null
    int selection;
    const char* text;
  } cases[] = {
      {"no destination, no selection", nullptr, -1, InvalidOutputText},
      {"no destination", nullptr, 2, InvalidOutputText},
      {"empty destination", "empty.sav", 2, InvalidOutputText},
      {"no selection", "dst.sav", -1, NoSelectionText},
  };
  // A readable file with no entries is refused as a destination just like none at all.
  dir.Write("empty.sav", MakeFile(0, {}));
  for (const Case& c : cases) {
    // A new object per case, so that no destination carries over from the case before.
    TMergeFiles f;
    f.ChooseFile(MergeSource, Chosen, dir / "src.sav");
    if (c.dest) f.ChooseFile(MergeDestination, Chosen, dir / c.dest);
    TMergeStep step = f.CopySetting(c.selection, f.Names(MergeDestination).Count());
    EXPECT_EQ(Texts(step), std::vector<std::string>{c.text}) << c.what;
    EXPECT_FALSE(step.Reload) << c.what;
  }
  // None of the four refusals may have written to the file.
  EXPECT_EQ(dir.Read("dst.sav").size(), 4u + 8 * 330);
}

TEST_F(MergeFilesTest, UnreadableAndDamagedFiles) {
  std::vector<std::uint8_t> cut = MakeFile(4, NumberedNames("n", 4));
  // 1324 bytes become 1224. The fourth entry starts at 994 and needs 330 bytes, so only n0 to n2
  // are whole.
  cut.resize(cut.size() - 100);  // the last entry is cut short
  std::vector<std::uint8_t> noZero = MakeFile(2, {"a", "b"});
  // Fills all 32 bytes of the second entry's name, leaving no terminating zero; the list then
  // shows 31 characters.
  std::memset(noZero.data() + SettingsEntryOffset(1), 'W', 32);
  std::filesystem::create_directory(dir.Path() / "folder.sav");
  // The header says 0 although two entries follow: the count is believed and no name is listed,
  // but the file is reported.
  dir.Write("count0.sav", MakeFile(0, {"a", "b"}));
  // The header promises seven entries and the file holds two; those two are still listed.
  dir.Write("beyond.sav", MakeFile(7, {"a", "b"}));
  dir.Write("cut.sav", cut);
  dir.Write("nozero.sav", noZero);
  dir.Write("text.sav", std::string("not a settings file at all\n"));
  dir.Write("tiny.sav", std::string("x"));
  struct Case {
    const char* file;
    bool readable;  // the label follows the file
    std::vector<std::string> names;
    bool reported;
  } cases[] = {
      {"missing.sav", false, {}, true},       {"folder.sav", false, {}, true},
      {"tiny.sav", true, {}, true},           {"count0.sav", true, {}, true},
      {"beyond.sav", true, {"a", "b"}, true}, {"cut.sav", true, {"n0", "n1", "n2"}, true},
      {"text.sav", true, {}, true},           {"nozero.sav", true, {"a", std::string(31, 'W')}, false},
  };
  for (const Case& c : cases) {
    TMergeFiles f;
    // A good file is loaded first, so that names left over from it would show. Even a file that
    // cannot be opened must empty the list and ask for a reload, while the label stays.
    f.ChooseFile(MergeSource, Chosen, dir / "src.sav");
    TMergeStep step = f.ChooseFile(MergeSource, Chosen, dir / c.file);
    EXPECT_EQ(!step.Messages.empty(), c.reported) << c.file;
    EXPECT_TRUE(step.Reload) << c.file;
    EXPECT_EQ(step.Label.has_value(), c.readable) << c.file;
    EXPECT_EQ(Names(f.Names(MergeSource)), c.names) << c.file;
    // Nothing past what was listed is read, and nothing at all from a file not open.
    f.ChooseFile(MergeDestination, Chosen, dir / "dst.sav");
    // Tries the first row past the list, row 0 and a row far beyond. Row 0 is skipped below when
    // the file has names: for beyond.sav, rows 2 and 40 remain.
    for (int index : {static_cast<int>(c.names.size()), 0, 40}) {
      if (index < static_cast<int>(c.names.size())) continue;
      TMergeStep copy = f.CopySetting(index, 8);
      EXPECT_EQ(copy.Messages.size(), 1u) << c.file << " " << index;
      EXPECT_FALSE(copy.Reload);
    }
    EXPECT_EQ(dir.Read("dst.sav").size(), 4u + 8 * 330) << c.file;
  }
}

TEST_F(MergeFilesTest, NameWithoutZeroIsCopiedAsItStands) {
  std::vector<std::uint8_t> noZero = MakeFile(1, {"a"});
  std::memset(noZero.data() + SettingsEntryOffset(0), 'W', 32);
  dir.Write("nozero.sav", noZero);
  Choose(MergeSource, "nozero.sav");
  Choose(MergeDestination, "dst.sav");
  ASSERT_TRUE(files.CopySetting(0, 8).Messages.empty());
  std::vector<std::uint8_t> after = dir.Read("dst.sav");
  // Entry 0 of the source starts right after the 4-byte header. All 330 bytes must match,
  // including the 32nd W that the list does not show.
  EXPECT_TRUE(std::equal(after.begin() + 2644, after.end(), noZero.begin() + 4));
  EXPECT_EQ(files.Names(MergeDestination).Text(8), std::string(31, 'W'));
}

TEST_F(MergeFilesTest, SameFileOnBothSidesGrowsOnlyTheRightList) {
  Choose(MergeSource, "src.sav");
  Choose(MergeDestination, "src.sav");
  // Each side keeps its own list even for one file. The first copy makes six rows and selects row
  // 5, the second makes seven and selects row 6, while the source list stays at five.
  for (int copies = 1; copies <= 2; ++copies) {
    TMergeStep step = files.CopySetting(1, files.Names(MergeDestination).Count());
    EXPECT_TRUE(step.Messages.empty());
    EXPECT_EQ(files.Names(MergeDestination).Count(), 5 + copies);
    EXPECT_EQ(step.SelectDestination, 4 + copies);
    EXPECT_EQ(files.Names(MergeDestination).Text(4 + copies), "src 1");
  }
  EXPECT_EQ(Names(files.Names(MergeSource)), NumberedNames("src ", 5));
  // Both copies reached the shared file: 5 + 2 entries.
  EXPECT_EQ(WordAt(dir.Read("src.sav"), 0), 7);
}

// After the write the destination is read again; the row selected must be one the list
// holds, whatever the reload found.
TEST(MergeCopyRow, TheCopyOrTheLastRowOrNone) {
  struct Case {
    int Written, Listed, Row;
  } cases[] = {
      {8, 9, 8},   // the copy, the last entry
      {8, 12, 8},  // others appended after it meanwhile
      {8, 8, 7},   // the file was cut back meanwhile: the last row there is
      {3, 1, 0},
      {0, 0, -1},  // the reload failed: an empty list, nothing to select
      {8, 0, -1},
  };
  // Each expected row is the smaller of Written and Listed - 1: 8 of 12 gives 8, 8 of 8 gives 7,
  // and an empty list gives -1.
  for (const Case& c : cases) EXPECT_EQ(RowOfCopy(c.Written, c.Listed), c.Row) << c.Written << " of " << c.Listed;
}

TEST_F(MergeFilesTest, FailedWriteIsReportedAndLeavesTheDestinationAlone) {
  // Both files are loaded while they are still writable, so that only the append can fail.
  Choose(MergeSource, "src.sav");
  Choose(MergeDestination, "dst.sav");
  std::vector<std::uint8_t> before = dir.Read("dst.sav");
  using std::filesystem::perms;
  // Others may now list and enter the folder, so a process under another user can reach the file.
  std::filesystem::permissions(dir.Path(), perms::others_read | perms::others_exec, std::filesystem::perm_options::add);
  // Without the add option this replaces the whole mode, so nobody keeps a write bit on dst.sav.
  std::filesystem::permissions(dir / "dst.sav", perms::owner_read | perms::others_read);
  // The checks are folded into one exit code, 0 when all hold, because a failed expectation inside
  // the child would not be counted in this process.
  int code = InChild(
      [&] {
        // In a child that may only read the destination: the append is refused, reported.
        TMergeStep step = files.CopySetting(2, 8);
        return step.Messages.size() == 1 && !step.Reload && files.Names(MergeDestination).Count() == 8 ? 0 : 1;
      },
      true);
  EXPECT_EQ(code, 0);
  // The refused append must not have touched even the count in the header.
  EXPECT_EQ(dir.Read("dst.sav"), before);
}

}  // namespace
