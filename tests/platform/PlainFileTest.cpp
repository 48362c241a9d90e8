#include "platform/PlainFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/commdlg/HelpText.h"
#include "tests/support/TempFolder.h"

namespace {

class PlainFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("plain", std::string("abcdef"));
    std::filesystem::create_directory(folder_.Path() / "folder");
    ASSERT_EQ(mkfifo((folder_.Path() / "pipe").c_str(), 0600), 0);
  }
  std::string At(const char* name) const { return (folder_.Path() / name).string(); }
  TempFolder folder_;
};

// Every kind of name, in both access modes; a pipe must be refused without waiting for a
// writer (the test would hang otherwise).
TEST_F(PlainFileTest, OnlyRegularFilesAreHandedOut) {
  struct Case {
    const char* name;
    TPlainFileError expected;
  };
  const Case cases[] = {{"plain", TPlainFileError::None},
                        {"folder", TPlainFileError::Folder},
                        {"pipe", TPlainFileError::NotAFile},
                        {"missing", TPlainFileError::Unopened}};
  for (int mode : {O_RDONLY, O_RDWR}) {
    for (const Case& c : cases) {
      TPlainFile f = OpenPlainFile(At(c.name), mode);
      EXPECT_EQ(f.Error, c.expected) << c.name << " mode " << mode;
      EXPECT_EQ(f.Fd >= 0, c.expected == TPlainFileError::None) << c.name;
      if (c.expected == TPlainFileError::Unopened) {
        EXPECT_EQ(errno, ENOENT);
      }
      if (f.Fd >= 0) {
        EXPECT_EQ(fcntl(f.Fd, F_GETFL) & O_NONBLOCK, 0) << "reads block as usual again";
        close(f.Fd);
      }
    }
  }
}

TEST_F(PlainFileTest, ReadsAtMostWhatIsAskedAndNothingFromOtherKinds) {
  EXPECT_EQ(ReadPlainFile(At("plain"), 4), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(ReadPlainFile(At("plain"), 100)->size(), 6u);
  for (const char* name : {"folder", "pipe", "missing"}) EXPECT_FALSE(ReadPlainFile(At(name), 10)) << name;
  // The help viewer reads through it too: a pipe named like the help file is no help file.
  EXPECT_FALSE(helptext::ReadHelpLines(At("pipe")));
}

}  // namespace
