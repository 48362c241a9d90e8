#include "palette/PalettePaths.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Keeps the program-wide paths as they were before a test changes them.
struct SavedPaths {
  std::string program = ProgramFolder, palette = PalettePath;
  // Runs on every way out of a test, even the early return of a failed ASSERT.
  ~SavedPaths() {
    ProgramFolder = program;
    PalettePath = palette;
  }
};

std::vector<std::string> Names(const TNameList& list) {
  std::vector<std::string> out;
  list.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

// The folder keeps its final slash, so names can be appended as they are; a program file without a
// slash gives the current folder.
TEST(PalettePaths, FolderComesFromTheProgramFile) {
  SavedPaths saved;
  struct Case {
    const char* file;
    const char* folder;
  } cases[] = {
      {"/usr/lib/quorbs44/quorbs44", "/usr/lib/quorbs44/"},
      {"/quorbs44", "/"},
      {"quorbs44", "./"},
  };
  for (const Case& c : cases) {
    InitPathsFrom(c.file);
    EXPECT_EQ(ProgramFolder, c.folder);
    EXPECT_EQ(PalettePath, std::string(c.folder) + "PALETTE/");
  }
}

TEST(PalettePaths, InitPathsUsesTheRunningProgram) {
  SavedPaths saved;
  ASSERT_TRUE(InitPaths().Ok);
  EXPECT_EQ(PalettePath, fs::read_symlink("/proc/self/exe").parent_path().string() + "/PALETTE/");
}

// Run by the test below in a copy of this test binary: writes the palette path it finds.
TEST(PalettePathsProbe, WritePalettePath) {
  const char* out = std::getenv("QUORBS_PROBE_OUT");
  if (!out) GTEST_SKIP() << "only run from PalettePaths.FoundBesideTheBinaryThroughALinkAndALongPath";
  InitPaths();
  std::ofstream(out) << PalettePath;
}

TEST(PalettePaths, FoundBesideTheBinaryThroughALinkAndALongPath) {
  TempFolder dir;
  // A folder path well past 80 characters holding a copy of this binary...
  fs::path deep = dir.Path() / std::string(60, 'd') / std::string(60, 'e');
  fs::create_directories(deep);
  fs::copy_file("/proc/self/exe", deep / "copy_of_tests");
  // ...started through a symbolic link in another folder, from yet another current folder.
  fs::create_directory(dir.Path() / "bin");
  fs::create_symlink(deep / "copy_of_tests", dir.Path() / "bin" / "launcher");
  std::string out = dir / "probe.txt";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves only by execl or _exit, so it never goes on with the parent's tests. The exit
  // codes 3, 4 and 5 tell which step failed.
  if (child == 0) {
    setenv("QUORBS_PROBE_OUT", out.c_str(), 1);
    if (chdir(dir.Path().c_str()) != 0) _exit(3);
    std::string link = dir / "bin/launcher";
    if (!freopen("/dev/null", "w", stdout)) _exit(5);
    execl(link.c_str(), link.c_str(), "--gtest_filter=PalettePathsProbe.*", static_cast<char*>(nullptr));
    _exit(4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(out);
  std::string found((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The folder of the copy itself, not bin, where the link lies.
  EXPECT_EQ(found, deep.string() + "/PALETTE/");
}

// The names come sorted by their bytes, whatever order the folder lists them in (on
// tmpfs the newest first), so a seed picks the same palette on every file system.
TEST(PaletteList, ListsPalEntriesInByteOrder) {
  SavedPaths saved;
  TempFolder dir;
  fs::create_directory(dir.Path() / "PALETTE");
  PalettePath = dir / "PALETTE/";
  std::string tooLong = std::string(28, 'n') + ".pal";  // 32 characters: cannot be stored
  for (std::string name : {"fire.pal", "\xC3\xA9t\xC3\xA9.pal", "ICE.PAL", "_under.pal", "notes.txt", "pal",
                           "Mixed.Pal", "x.pal.bak", "apple.pal", tooLong.c_str()})
    std::ofstream(PalettePath + name) << "1\r1 1 1\r";
  fs::create_directory(PalettePath + "folder.pal");  // listed like a file

  TNameList list;
  list.Add("already there");
  EXPECT_TRUE(BuildPaletteList(list));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"already there", "ICE.PAL", "Mixed.Pal", "_under.pal", "apple.pal",
                                                   "fire.pal", "folder.pal", "\xC3\xA9t\xC3\xA9.pal"}));
}

TEST(PaletteList, NothingFoundIsReported) {
  SavedPaths saved;
  TempFolder dir;
  fs::create_directory(dir.Path() / "PALETTE");
  std::ofstream(dir / "PALETTE/readme.txt") << "no palettes";
  TNameList list;
  PalettePath = dir / "PALETTE/";
  EXPECT_FALSE(BuildPaletteList(list));
  PalettePath = dir / "MISSING/";
  // A missing folder gives the same answer as one without palettes, and both leave the list empty.
  EXPECT_FALSE(BuildPaletteList(list));
  EXPECT_EQ(list.Count(), 0);
}

}  // namespace
