// The file dialog's logic without its window: filters, patterns, listings, paths, what
// typed text asks for, and the checks on a choice.
#include <filesystem>

#include "platform/commdlg/FileChooser.h"
#include "tests/support/TempFolder.h"

using namespace filedlg;

namespace {

// Each filter string is a run of description and pattern strings, each ended by a zero byte. The
// literal's own terminator after the last written \0 makes the empty string that ends the list, so
// two pairs come back. Trailing spaces in a description are kept.
TEST(FileChooserTest, FilterPairsAreReadUpToTheEndMarker) {
  static const char twoPairs[] = "Quorbits SAV file\0*.sav\0The are no more   \0*.sav\0";
  auto pairs = ParseFilter(twoPairs);
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].Description, "Quorbits SAV file");
  EXPECT_EQ(pairs[0].Pattern, "*.sav");
  EXPECT_EQ(pairs[1].Description, "The are no more   ");
  EXPECT_EQ(pairs[1].Pattern, "*.sav");

  // A null filter gives an empty list, so a caller may pass one on unchecked.
  EXPECT_TRUE(ParseFilter(nullptr).empty());
  // A description followed at once by the end marker has no pattern, so no half-filled pair is
  // made of it.
  static const char noPattern[] = "Lonely description\0";
  EXPECT_TRUE(ParseFilter(noPattern).empty());
  // No end marker within the limit: what was whole is kept, nothing is read beyond it.
  static const char cut[] = {'A', 0, '*', 0, 'B', 'B', 'B', 'B'};
  // The limit is 8 bytes. "A" and "*" end within it and form a pair, while the four B's run to the
  // limit with no zero and are dropped.
  auto some = ParseFilter(cut, sizeof cut);
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].Description, "A");
}

// Case is ignored and a pattern must cover the whole name, so "*.sav" rejects "Quorbs44.sav.bak".
// "*.*" also takes a name with no dot, "?" stands for exactly one character, and a semicolon
// separates alternatives whose surrounding spaces don't count.
TEST(FileChooserTest, PatternsMatchLikeTheOldFileSystem) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"Quorbs44.sav", "*.sav", true},
      {"QUORBS44.SAV", "*.sav", true},
      {"Quorbs44.sav.bak", "*.sav", false},
      {"notes.txt", "*.sav", false},
      {"a.sav", "?.sav", true},
      {"ab.sav", "?.sav", false},
      {"README", "*.*", true},
      {"x.pal", "*.sav;*.pal", true},
      {"x.pal", "*.sav; *.pal ", true},
      {"anything", "*", true},
      {"", "*.sav", false},
      {"sav", "*sav*", true},
  };
  for (const Case& c : cases) {
    // The std::string comes first because two plain char pointers can't be added. The trace names
    // the failing row.
    SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
  }
}

// An absolute name replaces the folder, an empty one gives the folder itself, and dots and doubled
// slashes are resolved: "/home/u/" with "./x/../a.sav" becomes "/home/u/a.sav". Going up from "/"
// stays at "/".
TEST(FileChooserTest, PathsAreJoinedAndNormalised) {
  struct Case {
    const char* folder;
    const char* name;
    const char* joined;
  } cases[] = {
      {"/home/u", "a.sav", "/home/u/a.sav"},
      {"/home/u/", "./x/../a.sav", "/home/u/a.sav"},
      {"/home/u", "/etc/b", "/etc/b"},
      {"/", "..", "/"},
      {"/home/u", "..", "/home"},
      {"/a//b/", "", "/a/b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
  }
  // "~" is not taken as a name below "/x": it stands for the home folder, whatever the folder was.
  EXPECT_EQ(JoinPath("/x", "~"), HomeFolder());
  EXPECT_EQ(FolderOf("/a/b.sav"), "/a");
  EXPECT_EQ(FolderOf("/b.sav"), "/");
  EXPECT_EQ(NameOf("/a/b.sav"), "b.sav");
  EXPECT_EQ(Roots().front(), "/");
}

// Every test gets a fresh folder, as GoogleTest builds a new fixture object for each one. The
// entries differ in case, kind and leading dot, so each listing rule has something to act on.
class FolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("b.sav", "x");
    folder.Write("A.SAV", "x");
    folder.Write("notes.txt", "x");
    // This name fits "*.sav" yet is absent from the expected listing: names with a leading dot are
    // left out.
    folder.Write(".hidden.sav", "x");
    std::filesystem::create_directory(folder.Path() / "zeta");
    std::filesystem::create_directory(folder.Path() / "alpha.sav");  // a folder, whatever its name
  }
  std::string Root() const { return folder.Path().string(); }
  TempFolder folder;
};

TEST_F(FolderTest, ListingShowsFoldersAndMatchingFilesSorted) {
  FolderListing listing = ListFolder(Root(), "*.sav");
  EXPECT_TRUE(listing.Error.empty());
  // The pattern filters files only. "zeta" is listed though it doesn't match, and "alpha.sav"
  // stays among the folders though it does. ".." comes first.
  EXPECT_EQ(listing.Folders, (std::vector<std::string>{"..", "alpha.sav", "zeta"}));
  EXPECT_EQ(listing.Files, (std::vector<std::string>{"A.SAV", "b.sav"}));
  // The root has no parent, so no ".." may head its list. front() relies on "/" holding at least
  // one folder.
  EXPECT_EQ(ListFolder("/", "*").Folders.front() == "..", false);
  // An unreadable folder is reported through Error with no files, not by an exception.
  FolderListing missing = ListFolder(Root() + "/nope", "*");
  EXPECT_FALSE(missing.Error.empty());
  EXPECT_TRUE(missing.Files.empty());
}

// Blank text asks for nothing, a wildcard makes a pattern, and an existing folder is entered.
// Other text is a file, whether it exists or not: "new.sav" is still a File request, and its
// absence is left to CheckChoice.
TEST_F(FolderTest, TypedTextIsANamePatternOrFolder) {
  struct Case {
    const char* typed;
    Request::Kind kind;
    std::string folder, pattern, path;
  } cases[] = {
      {"", Request::Kind::Nothing, "", "", ""},
      {"   ", Request::Kind::Nothing, "", "", ""},
      {"*.txt", Request::Kind::Pattern, Root(), "*.txt", ""},
      {"zeta/*.pal", Request::Kind::Pattern, Root() + "/zeta", "*.pal", ""},
      {"zeta", Request::Kind::Folder, Root() + "/zeta", "", ""},
      {"..", Request::Kind::Folder, folder.Path().parent_path().string(), "", ""},
      {"b.sav", Request::Kind::File, "", "", Root() + "/b.sav"},
      {"new.sav", Request::Kind::File, "", "", Root() + "/new.sav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Request r = Interpret(Root(), c.typed);
    EXPECT_EQ(r.What, c.kind);
    // Only the fields that belong to the kind are compared, so the empty strings in the table's
    // other columns are fillers, not expectations.
    if (c.kind == Request::Kind::Pattern || c.kind == Request::Kind::Folder) {
      EXPECT_EQ(r.Folder, c.folder);
    }
    if (c.kind == Request::Kind::Pattern) {
      EXPECT_EQ(r.Pattern, c.pattern);
    }
    if (c.kind == Request::Kind::File) {
      EXPECT_EQ(r.Path, c.path);
    }
  }
}

// The buffer size counts the terminator: a path of n characters is refused at n and accepted at n
// + 1. A folder is refused even when the file need not exist.
TEST_F(FolderTest, ChoicesAreCheckedBeforeTheyAreHandedBack) {
  std::string existing = Root() + "/b.sav";
  struct Case {
    std::string path;
    bool mustExist;
    std::size_t buffer;
    Refusal refusal;
  } cases[] = {
      {existing, true, 80, Refusal::None},
      {Root() + "/new.sav", true, 80, Refusal::Missing},
      {Root() + "/new.sav", false, 80, Refusal::None},
      {Root() + "/zeta", false, 80, Refusal::NotAFile},
      {existing, true, existing.size(), Refusal::TooLong},  // no room for the terminator
      {existing, true, existing.size() + 1, Refusal::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(CheckChoice(c.path, c.mustExist, c.buffer), c.refusal);
  }
  // A buffer of 10 leaves 9 characters for the path, and the message gives that usable number
  // rather than the buffer size.
  EXPECT_NE(RefusalMessage(Refusal::TooLong, existing, 10).find("at most 9 characters"), std::string::npos);
  EXPECT_NE(RefusalMessage(Refusal::Missing, existing, 80).find("File not found"), std::string::npos);
}

}  // namespace
