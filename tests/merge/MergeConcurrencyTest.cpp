// The merge tool and the main program appending to one settings file at the same time:
// both take the file's lock and append at its real count, so no entry is lost.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "merge/MergeFiles.h"
#include "settings/MainSettingsFile.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

TEST(MergeConcurrency, CopiesAndSavesIntoOneFileAllArrive) {
  constexpr int Rounds = 40;
  TempFolder dir;
  dir.Write("src.sav", MakeFile(4, NumberedNames("src ", 4)));
  dir.Write("shared.sav", MakeFile(8, NumberedNames("dst ", 8)));

  TMergeFiles files;
  files.ChooseFile(MergeSource, FileChosenBase, dir / "src.sav");
  files.ChooseFile(MergeDestination, FileChosenBase, dir / "shared.sav");

  pid_t saver = fork();
  ASSERT_GE(saver, 0);
  if (saver == 0) {
    // The main program: its file stays open while it saves new settings again and again.
    TSettingsOpen opened = TSettingsFile::Open(dir / "shared.sav");
    for (int i = 0; i < Rounds; ++i)
      if (!opened.File->AppendSetting("saved " + std::to_string(i), BuiltInSettings()).Ok) _exit(1);
    _exit(0);
  }
  int failed = 0;
  for (int i = 0; i < Rounds; ++i)
    if (!files.CopySetting(2, files.Names(MergeDestination).Count()).Messages.empty()) ++failed;
  int status = 0;
  waitpid(saver, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(failed, 0);

  TSettingsEntries check;
  TNameList names;
  ASSERT_TRUE(check.LoadNames(dir / "shared.sav", names).Messages.empty());
  std::vector<std::uint8_t> bytes = dir.Read("shared.sav");
  EXPECT_EQ(WordAt(bytes, 0), 8 + 2 * Rounds);
  EXPECT_EQ(bytes.size(), SettingsEntryOffset(8 + 2 * Rounds));
  int copies = 0;
  std::vector<bool> saved(Rounds, false);
  for (int i = 8; i < names.Count(); ++i) {
    std::string name(names.Text(i));
    if (name == "src 2") ++copies;
    for (int k = 0; k < Rounds; ++k)
      if (name == "saved " + std::to_string(k)) saved[static_cast<std::size_t>(k)] = true;
  }
  EXPECT_EQ(copies, Rounds);
  EXPECT_TRUE(std::all_of(saved.begin(), saved.end(), [](bool b) { return b; }));
}

}  // namespace
