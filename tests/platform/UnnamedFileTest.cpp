// A new file gets its name only when whole, and never takes the name of a file already
// there; the named stand-in for file systems without unnamed files behaves alike and
// leaves nothing behind.
#include "platform/UnnamedFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "tests/support/TempFolder.h"

namespace {

void Put(int fd, const std::string& text) { ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size())); }

std::string Text(const TempFolder& dir, const std::string& name) {
  std::vector<std::uint8_t> b = dir.Read(name);
  return std::string(b.begin(), b.end());
}

TEST(UnnamedFile, NamedOnlyWhenWholeAndNeverOverAnotherFile) {
  const mode_t mask = umask(0);
  umask(mask);
  for (TTemporaryKind kind : {TTemporaryKind::Unnamed, TTemporaryKind::Named}) {
    const char* what = kind == TTemporaryKind::Unnamed ? "unnamed" : "named stand-in";
    TempFolder dir;
    const std::string path = dir / "made";
    {
      TUnnamedFile first(path, 0640, kind), second(path, 0640, kind);
      ASSERT_GE(first.Fd(), 0) << what << ": " << first.Error();
      ASSERT_GE(second.Fd(), 0) << what << ": " << second.Error();
      Put(first.Fd(), "first, whole");
      Put(second.Fd(), "second");
      EXPECT_FALSE(std::filesystem::exists(path)) << what << ": named before it was linked";

      ASSERT_EQ(first.LinkAs(path), TLinked::Yes) << what << ": " << first.Error();
      EXPECT_EQ(second.LinkAs(path), TLinked::Taken) << what;
      EXPECT_EQ(Text(dir, "made"), "first, whole") << what << ": the second replaced the first";
      EXPECT_EQ(second.LinkAs(dir / "other"), TLinked::Yes) << what << ": another name may be tried";
      EXPECT_EQ(Text(dir, "other"), "second") << what;
    }
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640 & ~mask) << what;
    EXPECT_EQ(dir.Entries(), (std::set<std::string>{"made", "other"})) << what << ": a temporary was left";
  }
}

// An ordinary user links it too: by its descriptor where the kernel lets one (Linux
// 6.10 on), else through its /proc name (run as nobody when the tests run as root).
TEST(UnnamedFile, AnOrdinaryUserLinksItToo) {
  TempFolder dir;
  ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
  const std::string path = dir / "made";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    TUnnamedFile file(path, 0644);
    if (file.Fd() < 0 || write(file.Fd(), "whole", 5) != 5) _exit(3);
    _exit(file.LinkAs(path) == TLinked::Yes ? 0 : 4);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(Text(dir, "made"), "whole");
}

TEST(UnnamedFile, AFolderThatIsNotThereIsReported) {
  TUnnamedFile file("/nonexistent-folder/x", 0644);
  EXPECT_LT(file.Fd(), 0);
  EXPECT_FALSE(file.Error().empty());
  EXPECT_EQ(file.LinkAs("/nonexistent-folder/x"), TLinked::Failed);
}

}  // namespace
