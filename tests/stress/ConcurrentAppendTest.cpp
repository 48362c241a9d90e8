// Two programs appending to one settings file at the same time, many times over: the
// main program's Save (the settings store's AppendSetting, the locked append) in one process and
// the merge tool's Copy (WriteEntry at -1) in another. Afterwards the file must be
// consistent (its count covers exactly its size) and hold every entry exactly once, each
// with the record its writer gave it, so no append overwrote or tore another.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "settings/MergeEntries.h"
#include "settings/MainSettingsFile.h"
#include "settings/SettingsFileFormat.h"
#include "settings/MainSettingsStore.h"
#include "record/Settings.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int AppendsEach = 200;
constexpr int PresetCount = 8;

// A record that tells which writer made it and when.
TSettings Marked(std::int16_t mark) {
  TSettings s = BuiltInSettings();
  s.MaxRings.Position = mark;
  s.ColourStepSize.Position = static_cast<std::int16_t>(-mark);
  return s;
}

std::string MainName(int i) { return "save " + std::to_string(i); }
std::string MergeName(int i) { return "copy " + std::to_string(i); }
std::int16_t MainMark(int i) { return static_cast<std::int16_t>(i); }
std::int16_t MergeMark(int i) { return static_cast<std::int16_t>(1000 + i); }

// Both children wait on the pipe so that their appends really overlap.
pid_t StartWriter(int gate, int (*body)(const std::string&), const std::string& path) {
  pid_t pid = fork();
  if (pid == 0) {
    char go;
    _exit(read(gate, &go, 1) == 1 ? body(path) : 90);
  }
  return pid;
}

// The Save button's path: the program's settings store, open for the whole run.
int MainProgramSaves(const std::string& path) {
  OpenSettingsFile(path);
  for (int i = 0; i < AppendsEach; ++i) {
    std::uint16_t index = 0;
    if (!AppendSetting(MainName(i), Marked(MainMark(i)), index).empty()) return 1;
    // The store follows the file, the other program's appends included.
    if (SettingsStore()->Text(index) != MainName(i) || SettingsCount() != index + 1) return 2;
  }
  CloseSettingsFile();
  return 0;
}

// The Copy button's path: the destination opened, appended to and closed each time.
int MergeToolCopies(const std::string& path) {
  for (int i = 0; i < AppendsEach; ++i) {
    TSettings record = Marked(MergeMark(i));
    std::array<std::uint8_t, SettingsRecordSize> bytes;
    std::memcpy(bytes.data(), &record, sizeof record);
    if (!WriteEntry(path, -1, FreshNameField(MergeName(i)), bytes).Ok) return 1;
  }
  return 0;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ConcurrentAppend, SaveAndCopyFromTwoProcessesKeepEveryEntryOnce) {
  TempFolder dir;
  const std::string path = dir / SettingsFileName;
  ASSERT_EQ(TSettingsFile::Open(path).File->Count(), PresetCount);  // the default file

  int gate[2];
  ASSERT_EQ(pipe(gate), 0);
  pid_t mainProgram = StartWriter(gate[0], MainProgramSaves, path);
  pid_t mergeTool = StartWriter(gate[0], MergeToolCopies, path);
  ASSERT_EQ(write(gate[1], "go", 2), 2);
  close(gate[0]);
  close(gate[1]);
  EXPECT_EQ(ExitCode(mainProgram), 0);
  EXPECT_EQ(ExitCode(mergeTool), 0);

  const auto bytes = dir.Read(SettingsFileName);
  constexpr std::uint32_t total = PresetCount + 2 * AppendsEach;
  ASSERT_EQ(bytes.size(), SettingsEntryOffset(total));
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), static_cast<int>(total));
  EXPECT_EQ(bytes[2] | (bytes[3] << 8), SettingsVersion);

  std::map<std::string, int> seen;
  std::map<std::string, std::int16_t> markOf;
  for (std::uint32_t i = PresetCount; i < total; ++i) {
    const std::uint8_t* at = bytes.data() + SettingsEntryOffset(i);
    std::string name = NameOfField(std::span<const std::uint8_t, SettingsNameSize>(at, SettingsNameSize));
    TSettings record;
    std::memcpy(&record, at + SettingsNameSize, sizeof record);
    ++seen[name];
    markOf[name] = record.MaxRings.Position;
    EXPECT_EQ(record.ColourStepSize.Position, -record.MaxRings.Position) << name << ": a torn record";
  }
  for (int i = 0; i < AppendsEach; ++i) {
    EXPECT_EQ(seen[MainName(i)], 1) << MainName(i);
    EXPECT_EQ(markOf[MainName(i)], MainMark(i)) << MainName(i);
    EXPECT_EQ(seen[MergeName(i)], 1) << MergeName(i);
    EXPECT_EQ(markOf[MergeName(i)], MergeMark(i)) << MergeName(i);
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(2 * AppendsEach));

  // Both programs read the result back whole.
  TSettingsOpen reopened = TSettingsFile::Open(path);
  EXPECT_TRUE(reopened.Messages.empty());
  EXPECT_EQ(reopened.File->Count(), total);
  TSettingsEntries merge;
  TNameList names;
  EXPECT_TRUE(merge.LoadNames(path, names).Ok);
  EXPECT_EQ(names.Count(), static_cast<int>(total));
}

}  // namespace
