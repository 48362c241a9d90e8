/*
 * Checks FileExists against real entries in a temporary folder, and FileNameOf on literal strings.
 */
#include "platform/FileHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

TEST(FileExists, AnyEntryOfThatNameCounts) {
  TempFolder dir;
  dir.Write("file", "x");
  fs::create_directory(dir.Path() / "folder");
  // The link's target is never created, so FileExists must look at the link itself; following it
  // would report false.
  fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling");
  EXPECT_TRUE(FileExists(dir / "file"));
  EXPECT_TRUE(FileExists(dir / "folder"));
  EXPECT_TRUE(FileExists(dir / "dangling"));
  EXPECT_FALSE(FileExists(dir / "missing"));
  EXPECT_FALSE(FileExists(dir / "file/below"));
}

TEST(FileNameOf, KeepsThePartAfterTheLastSlash) {
  EXPECT_EQ(FileNameOf("/home/me/QUORBS44.SAV"), "QUORBS44.SAV");
  EXPECT_EQ(FileNameOf("QUORBS44.SAV"), "QUORBS44.SAV");
  EXPECT_EQ(FileNameOf("folder/"), "");
}
