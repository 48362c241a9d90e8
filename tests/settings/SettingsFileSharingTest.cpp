/*
 * Exercises one settings file shared by two writers: saves through an open TSettingsFile, and
 * WriteEntry calls that go straight to the path. The first test interleaves both in one process,
 * the second runs them in two forked processes, and the third holds a file lock while a child
 * appends. Results are read back from the raw bytes as well as from the store, because a stale
 * count in memory could otherwise hide a lost entry.
 */
#include "settings/MainSettingsFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "settings/MergeEntries.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// Two programs on one file: the main program's saves and the merge tool's copies.

TEST(SettingsFile, AppendGoesAfterEntriesAnotherProgramAdded) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  TSettingsOpen opened = TSettingsFile::Open(path);
  TSettingsFile& file = *opened.File;
  TNameField other = FreshNameField("From the merge tool");
  auto record = RecordBytes(WithMaxRings(3));
  // Index -1 makes WriteEntry add an entry at the end. The open file still holds 8 entries in
  // memory, so this one lands at index 8 behind its back.
  ASSERT_TRUE(WriteEntry(path, -1, other, std::span<const std::uint8_t, 298>(record.data(), 298)).Ok);

  TSettingsResult w = file.AppendSetting("Mine", WithMaxRings(4));
  ASSERT_TRUE(w.Ok) << w.Message;
  EXPECT_EQ(w.Index, 9);
  EXPECT_EQ(file.Count(), 10);
  EXPECT_EQ(file.Store().Text(8), "From the merge tool");
  EXPECT_EQ(file.Store().Text(9), "Mine");
  std::vector<std::uint8_t> bytes = dir.Read(SettingsFileName);
  // Ten entries of 330 bytes after a 4-byte header: 4 + 10 * 330 = 3304.
  EXPECT_EQ(bytes.size(), SettingsEntryOffset(10));
  EXPECT_EQ(WordAt(bytes, 0), 10);

  // A save in place meanwhile keeps the other program's entry too.
  ASSERT_TRUE(WriteEntry(path, -1, other, std::span<const std::uint8_t, 298>(record.data(), 298)).Ok);
  // Replacing entry 0 adds nothing itself, so the count must go from 10 to 11 purely by taking in
  // the outside entry. Writing back the remembered 10 would cut that entry off.
  ASSERT_TRUE(file.WriteSetting(0, WithMaxRings(5)).Ok);
  EXPECT_EQ(file.Count(), 11);
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 11);
}

TEST(SettingsFile, AppendsFromTwoProcessesAreAllKept) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  // The file is in place before the forks, so neither process starts from a missing one.
  dir.Write(SettingsFileName, DefaultSettingsFileBytes());
  constexpr int each = 40;
  auto mainProgram = [&] {
    TSettingsOpen opened = TSettingsFile::Open(path);
    for (int i = 0; i < each; ++i)
      if (!opened.File->AppendSetting("main " + std::to_string(i), WithMaxRings(static_cast<std::int16_t>(i))).Ok)
        return 1;
    // At least 48, not exactly: entries the other process has added by then may be counted too.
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
  // _exit ends the child without unwinding, so it runs neither the rest of the test nor the
  // parent's destructors.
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
  // 8 + 2 * 40 = 88 entries, hence 4 + 88 * 330 = 29044 bytes. The names are checked one by one
  // below, since the total alone would not show whose entries survived.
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
  dir.Write(SettingsFileName, DefaultSettingsFileBytes());
  int fd = open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  pid_t child = fork();
  if (child == 0) {
    TSettingsOpen opened = TSettingsFile::Open(path);
    _exit(opened.File->AppendSetting("waited", BuiltInSettings()).Ok ? 0 : 1);
  }
  // Time enough for a child that ignored the lock to raise the count to 9, which the next check
  // would catch.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 8) << "the append must wait for the lock";
  // The child inherited this descriptor, and both copies share one lock. Closing the parent's copy
  // alone would leave the lock held, so it is released explicitly.
  flock(fd, LOCK_UN);
  close(fd);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), 9);
}

}  // namespace
