// A settings file whose header does not match its length is the user's to judge: both
// programs keep a copy of it, once, before their first write, and say where it went.
#include "settings/DamagedFileCopy.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "merge/MergeFiles.h"
#include "platform/FileSync.h"
#include "settings/MainSettingsFile.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;
using Bytes = std::vector<std::uint8_t>;

Bytes WithCount(Bytes b, std::uint16_t count) {
  b[0] = static_cast<std::uint8_t>(count & 0xFF);
  b[1] = static_cast<std::uint8_t>(count >> 8);
  return b;
}

Bytes CutBy(Bytes b, std::size_t n) {
  b.resize(b.size() - n);
  return b;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Case {
  const char* what;
  Bytes bytes;
  bool damaged;
};

std::vector<Case> Cases() {
  const Bytes eight = MakeFile(8, NumberedNames("e", 8));
  return {
      {"count 0 over eight whole entries", WithCount(eight, 0), true},
      {"count 6 over eight", WithCount(eight, 6), true},
      {"count 10 over eight", WithCount(eight, 10), true},
      {"cut in the middle of an entry", CutBy(eight, 100), true},
      {"another version", MakeFile(8, NumberedNames("e", 8), 0x0410), true},
      {"bytes past one uncounted entry", WithCount(CutBy(eight, 100), 6), true},
      {"one uncounted entry (an interrupted save)", WithCount(eight, 7), false},
      {"part of an uncounted entry", WithCount(CutBy(eight, 100), 7), false},
      {"sound", eight, false},
      {"empty", {}, false},
  };
}

TEST(DamagedFileCopy, HeaderAgainstLength) {
  for (const Case& c : Cases()) {
    TSettingsHeader h;
    h.Size = c.bytes.size();
    h.Present = c.bytes.size() >= 4;
    if (h.Present) {
      h.StoredCount = WordAt(c.bytes, 0);
      h.Version = WordAt(c.bytes, 2);
    }
    EXPECT_EQ(SettingsFileDamaged(h), c.damaged) << c.what;
  }
}

// The main program keeps the copy as it opens the file, says so in the message that
// reports the damage, and its saves then make no second copy.
TEST(DamagedFileCopy, TheMainProgramKeepsACopyBeforeItsFirstSave) {
  for (const Case& c : Cases()) {
    TempFolder dir;
    dir.Write(SettingsFileName, c.bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    const std::string copyText = "A copy of Quorbs44.sav as it was is kept as Quorbs44.sav.bak";
    bool said = false;
    for (const TFileMessage& m : opened.Messages) said = said || Contains(m.Text, copyText);
    EXPECT_EQ(said, c.damaged) << c.what;
    EXPECT_EQ(std::filesystem::exists(dir / "Quorbs44.sav.bak"), c.damaged) << c.what;

    for (int save = 0; save < 3; ++save) {
      TSettingsResult w = opened.File->AppendSetting("saved", WithMaxRings(9));
      ASSERT_TRUE(w.Ok) << c.what << ": " << w.Message;
      EXPECT_EQ(w.Message, "") << c.what;
    }
    ASSERT_TRUE(opened.File->WriteSetting(0, WithMaxRings(8)).Ok) << c.what;
    if (c.damaged) {
      EXPECT_EQ(dir.Read("Quorbs44.sav.bak"), c.bytes) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorbs44.sav.bak.1")) << c.what << ": one copy a run";
    // After the first write the header and the length agree, and the version is this
    // program's (the entries were read as its own): the next start is quiet and keeps no
    // second copy.
    const Bytes now = dir.Read(SettingsFileName);
    ASSERT_GE(now.size(), 4u) << c.what;
    EXPECT_EQ(now.size(), SettingsEntryOffset(WordAt(now, 0))) << c.what;
    EXPECT_EQ(WordAt(now, 2), SettingsVersion) << c.what;
    opened.File.reset();
    TSettingsOpen again = TSettingsFile::Open(dir / SettingsFileName);
    EXPECT_EQ(again.File->Count(), WordAt(now, 0)) << c.what;
    EXPECT_TRUE(again.Messages.empty()) << c.what << ": " << again.Messages.at(0).Text;
    EXPECT_FALSE(std::filesystem::exists(dir / "Quorbs44.sav.bak.1")) << c.what << ": a copy at the next start";
  }
}

TEST(DamagedFileCopy, TheCopyIsNoMoreOpenThanTheFile) {
  TempFolder dir;
  dir.Write(SettingsFileName, WithCount(MakeFile(8, NumberedNames("e", 8)), 0));
  chmod((dir / SettingsFileName).c_str(), 0600);
  TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
  struct stat st {};
  ASSERT_EQ(stat((dir / "Quorbs44.sav.bak").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DamagedFileCopy, ACopyAlreadyThereIsKeptAndTheNextFreeNameTaken) {
  TempFolder dir;
  const Bytes damaged = WithCount(MakeFile(8, NumberedNames("e", 8)), 0);
  dir.Write(SettingsFileName, damaged);
  dir.Write("Quorbs44.sav.bak", std::string("an older copy"));
  dir.Write("Quorbs44.sav.bak.1", std::string("another"));
  {
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    EXPECT_TRUE(Contains(opened.Messages.at(0).Text, "kept as Quorbs44.sav.bak.2")) << opened.Messages.at(0).Text;
  }
  EXPECT_EQ(dir.Read("Quorbs44.sav.bak"), Bytes({'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'c', 'o', 'p', 'y'}));
  EXPECT_EQ(dir.Read("Quorbs44.sav.bak.2"), damaged);
  // Opened again unchanged: the copy that holds these bytes is named, none is added.
  TSettingsOpen again = TSettingsFile::Open(dir / SettingsFileName);
  EXPECT_TRUE(Contains(again.Messages.at(0).Text, "kept as Quorbs44.sav.bak.2"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Quorbs44.sav.bak.3"));
}

// A folder holding a damaged settings file: a count of 0 over eight entries.
class ADamagedFile : public ::testing::Test {
 protected:
  void SetUp() override { dir.Write(SettingsFileName, damaged); }
  TempFolder dir;
  const Bytes damaged = WithCount(MakeFile(8, NumberedNames("e", 8)), 0);
  const std::string path = dir / SettingsFileName;
};

// Without a copy, nothing is written: here the copy cannot be made because the file is
// larger than the file-size limit, although the save itself would fit.
TEST_F(ADamagedFile, IsNotWrittenWithoutACopy) {
  int code = InChild([&] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{2000, 2000};
    setrlimit(RLIMIT_FSIZE, &limit);
    TSettingsOpen opened = TSettingsFile::Open(path);
    if (!Contains(opened.Messages.at(0).Text, "Could not keep a copy of Quorbs44.sav")) return 1;
    TSettingsResult w = opened.File->AppendSetting("x", BuiltInSettings());
    if (w.Ok || !Contains(w.Message, "could not be kept") || !Contains(w.Message, "File too large")) return 2;
    return 0;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(dir.Read(SettingsFileName), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir / "Quorbs44.sav.bak")) << "no half copy";
}

// A start killed while it copies a damaged file leaves no copy, empty or half, to be
// taken for the file: the copy gets its name only once it is whole. The next start
// makes it under the first name.
TEST_F(ADamagedFile, AStartKilledWhileCopyingItLeavesNoCopyBehind) {
  int code = InChild([&] {
    WatchSyncs([](int) { raise(SIGKILL); });  // the copy's bytes are written, its sync comes next
    TSettingsOpen opened = TSettingsFile::Open(path);
    return 0;
  });
  EXPECT_EQ(code, -1) << "the start was not stopped while copying";
  EXPECT_EQ(dir.Read(SettingsFileName), damaged);
  for (const std::string& name : dir.Entries()) EXPECT_FALSE(name.starts_with("Quorbs44.sav.bak")) << name;

  TSettingsOpen opened = TSettingsFile::Open(path);
  EXPECT_EQ(dir.Read("Quorbs44.sav.bak"), damaged);
  EXPECT_FALSE(std::filesystem::exists(dir / "Quorbs44.sav.bak.1"));
}

// The merge tool copies into a damaged destination only after keeping a copy of it,
// and says so with the copy; the next copies into it make no other.
TEST(DamagedFileCopy, TheMergeToolKeepsACopyBeforeItsFirstCopy) {
  for (const Case& c : Cases()) {
    if (c.bytes.empty()) continue;  // no destination to choose
    TempFolder dir;
    dir.Write("src.sav", MakeFile(2, {"one", "two"}));
    dir.Write("dest.sav", c.bytes);
    TMergeFiles files;
    files.ChooseFile(MergeSource, FileChosenBase + 1, dir / "src.sav");
    files.ChooseFile(MergeDestination, FileChosenBase + 1, dir / "dest.sav");
    EXPECT_FALSE(std::filesystem::exists(dir / "dest.sav.bak")) << c.what << ": choosing writes nothing";
    if (files.Names(MergeDestination).Count() == 0) continue;  // refused: nothing written
    for (int copy = 0; copy < 2; ++copy) {
      TMergeStep step = files.CopySetting(copy, files.Names(MergeDestination).Count());
      const bool said = !step.Messages.empty() &&
                        step.Messages[0].Text ==
                            "dest.sav was damaged\rA copy of dest.sav as it was is kept as dest.sav.bak";
      EXPECT_EQ(said, c.damaged && copy == 0) << c.what << " copy " << copy;
    }
    EXPECT_EQ(std::filesystem::exists(dir / "dest.sav.bak"), c.damaged) << c.what;
    if (c.damaged) {
      EXPECT_EQ(dir.Read("dest.sav.bak"), c.bytes) << c.what;
    }
    EXPECT_EQ(WordAt(dir.Read("dest.sav"), 2), SettingsVersion) << c.what << ": the copies made it sound";
    EXPECT_FALSE(std::filesystem::exists(dir / "dest.sav.bak.1")) << c.what;
    EXPECT_FALSE(std::filesystem::exists(dir / "src.sav.bak")) << c.what << ": the source is only read";
  }
}

}  // namespace
