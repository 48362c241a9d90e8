// Where --record writes, by what the name is, on real files in a folder of the test's:
// a regular file or a new name is replaced whole and keeps its mode, a link is followed
// and stays, a FIFO or a character device gets the bytes straight through and stays what
// it is, and what cannot or must not be written is refused and left as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "shell/RecordTarget.h"
#include "tests/support/TempFolder.h"

namespace {

// Checks TRecordTarget against real files, links, FIFOs, devices and sockets. For each row of
// Cases the parameterised test prepares a path, opens the target on it, writes Payload to its
// descriptor, commits, and lets the row's check look at the folder; a refused row expects a
// negative descriptor and an error text instead. Separate tests cover a target destroyed without
// Commit, standard output under the name "-", and control bytes in a name. What was written is
// read back from the file system or the pipe's other end, not asked of the target.
const std::string Payload = "GIF89a and the rest";

std::string Text(const TempFolder& dir, const std::string& name) {
  const std::vector<std::uint8_t> bytes = dir.Read(name);
  return std::string(bytes.begin(), bytes.end());
}

// Uses lstat so that a link is reported as a link, not as what it points to. The result starts
// zeroed, so a name that does not exist yet matches no file type.
struct stat Lstat(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st;
}

// Lists one level only, so real/file.gif shows up just as real. The iterator gives no fixed order,
// hence the sort before lists are compared.
std::vector<std::string> Entries(const TempFolder& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The folder's file system makes files without a name (O_TMPFILE).
bool HasUnnamedFiles(const TempFolder& dir) {
  const int fd = open(dir.Path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

bool MakeDevice(const std::string& path, unsigned major, unsigned minor) {
  // Making a device node usually takes root's privileges; without them this is false and the case
  // is skipped.
  return mknod(path.c_str(), S_IFCHR | 0666, makedev(major, minor)) == 0;
}

struct TargetCase {
  const char* name;
  // Makes what the test writes to in dir and gives the name --record would be given; ""
  // when this machine cannot make it (the case is skipped).
  std::function<std::string(TempFolder& dir)> prepare;
  const char* refusal;  // part of the error; null: written
  // Read only for rows that are written; in refused rows the value has no effect.
  bool streamed;
  // What must hold afterwards (written or refused).
  std::function<void(TempFolder& dir)> check;
};

void Mode(const TempFolder& dir, const std::string& name, mode_t mode) {
  EXPECT_EQ(Lstat(dir / name).st_mode & 07777, mode) << name;
}

mode_t NewFileMode() {
  // The mask can be read only by setting it, so it is zero for a moment and then put back. A mask
  // of 022 gives 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

const TargetCase Cases[] = {
    {"new name", [](TempFolder& d) { return d / "new.gif"; }, nullptr, false,
     [](TempFolder& d) {
       EXPECT_EQ(Text(d, "new.gif"), Payload);
       Mode(d, "new.gif", NewFileMode());
     }},
    {"regular file keeps its mode",
     [](TempFolder& d) {
       d.Write("old.gif", "old");
       // Set after writing, because chmod ignores the umask that trims a new file's mode. Under a
       // mask of 022 a new file would get 0644, so 0640 shows the old mode was kept.
       chmod((d / "old.gif").c_str(), 0640);
       return d / "old.gif";
     },
     nullptr, false,
     [](TempFolder& d) {
       EXPECT_EQ(Text(d, "old.gif"), Payload);
       Mode(d, "old.gif", 0640);
     }},
    {"link to a file in another folder",
     [](TempFolder& d) {
       std::filesystem::create_directory(d.Path() / "real");
       d.Write("real/file.gif", "old");
       // The link's text is relative to the folder the link is in, not to the current folder.
       symlink("real/file.gif", (d / "link.gif").c_str());
       return d / "link.gif";
     },
     nullptr, false,
     [](TempFolder& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "link.gif").st_mode));
       EXPECT_EQ(Text(d, "real/file.gif"), Payload);
       EXPECT_EQ(Entries(d), (std::vector<std::string>{"link.gif", "real"}));
     }},
    {"link to a link to nothing yet",
     [](TempFolder& d) {
       symlink("second", (d / "first").c_str());
       symlink((d / "made.gif").c_str(), (d / "second").c_str());
       return d / "first";
     },
     nullptr, false,
     [](TempFolder& d) {
       EXPECT_TRUE(S_ISLNK(Lstat(d / "first").st_mode) && S_ISLNK(Lstat(d / "second").st_mode));
       EXPECT_EQ(Text(d, "made.gif"), Payload);
     }},
    {"FIFO", [](TempFolder& d) { return mkfifo((d / "fifo").c_str(), 0600) == 0 ? d / "fifo" : ""; }, nullptr, true,
     [](TempFolder& d) { EXPECT_TRUE(S_ISFIFO(Lstat(d / "fifo").st_mode)); }},
    {"null device of its own", [](TempFolder& d) { return MakeDevice(d / "null", 1, 3) ? d / "null" : ""; }, nullptr,
     true,
     [](TempFolder& d) {
       const struct stat st = Lstat(d / "null");
       EXPECT_TRUE(S_ISCHR(st.st_mode));
       EXPECT_EQ(st.st_rdev, makedev(1, 3));
     }},
    {"read-only file",
     [](TempFolder& d) {
       d.Write("ro.gif", "old");
       // The folder stays writable, so putting a new file over this name would succeed; the
       // refusal has to come from the old file's own mode.
       chmod((d / "ro.gif").c_str(), 0444);
       return d / "ro.gif";
     },
     "ro.gif: Permission denied", false,
     [](TempFolder& d) {
       EXPECT_EQ(Text(d, "ro.gif"), "old");
       Mode(d, "ro.gif", 0444);
     }},
    {"folder", [](TempFolder& d) { return d.Path().string(); }, "Is a directory", false, [](TempFolder&) {}},
    {"socket",
     [](TempFolder& d) {
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       const std::string path = d / "socket";
       // The path and its closing zero must fit the fixed array, so a path exactly as long as the
       // array is already too long.
       if (path.size() >= sizeof address.sun_path) return std::string();
       std::strcpy(address.sun_path, path.c_str());
       const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
       const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
       // Closing the socket does not remove its name, which stays in the folder for the test.
       close(fd);
       return bound ? path : std::string();
     },
     "not a regular file, a FIFO or a character device", false,
     [](TempFolder& d) { EXPECT_TRUE(S_ISSOCK(Lstat(d / "socket").st_mode)); }},
    {"links in a loop",
     [](TempFolder& d) {
       symlink("b", (d / "a").c_str());
       symlink("a", (d / "b").c_str());
       return d / "a";
     },
     "Too many levels of symbolic links", false,
     [](TempFolder& d) {
       EXPECT_EQ(Entries(d), (std::vector<std::string>{"a", "b"}));
     }},
    {"no such folder", [](TempFolder& d) { return d / "nowhere/x.gif"; }, "No such file or directory", false,
     [](TempFolder& d) { EXPECT_TRUE(Entries(d).empty()); }},
};

class RecordTargetTest : public ::testing::TestWithParam<TargetCase> {
 protected:
  TempFolder dir_;
};

TEST_P(RecordTargetTest, EachKindOfTargetIsWrittenAsItsKindWantsOrRefused) {
  const TargetCase& c = GetParam();
  const std::string path = c.prepare(dir_);
  if (path.empty()) GTEST_SKIP() << "cannot make a " << c.name << " here";
  // A FIFO's reader, there before the writer so that opening it does not wait.
  const int reader = S_ISFIFO(Lstat(path).st_mode) ? open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
  const std::vector<std::string> before = Entries(dir_);
  {
    // The inner block destroys the target before the FIFO is read and the folder checked, so what
    // its destructor does is covered too.
    TRecordTarget out(path);
    if (c.refusal) {
      EXPECT_LT(out.Fd(), 0);
      EXPECT_NE(out.Error().find(c.refusal), std::string::npos) << out.Error();
      EXPECT_EQ(out.Error().rfind("cannot write ", 0), 0u) << out.Error();
    } else {
      ASSERT_GE(out.Fd(), 0) << out.Error();
      EXPECT_EQ(out.Streamed(), c.streamed);
      ASSERT_EQ(write(out.Fd(), Payload.data(), Payload.size()), static_cast<ssize_t>(Payload.size()));
      // Until it is complete nothing new has a name in the folder, so not even SIGKILL
      // leaves a temporary behind.
      if (!c.streamed && HasUnnamedFiles(dir_)) {
        EXPECT_EQ(Entries(dir_), before);
      }
      EXPECT_TRUE(out.Commit()) << out.Error();
    }
  }
  if (reader >= 0) {
    char bytes[256];
    // The bytes wait in the FIFO because the reader was open before the write. A failed read gives
    // -1, which counts as an empty string below instead of a huge length.
    const ssize_t n = read(reader, bytes, sizeof bytes);
    close(reader);
    EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), Payload);
  }
  c.check(dir_);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RecordTargetTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TargetCase>& kind) {
                           std::string name;
                           // Test names may hold no spaces, so "read-only file" becomes
                           // readonlyfile. Two rows whose names differ only in spaces or
                           // punctuation would collide.
                           for (const char* p = kind.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

TEST(RecordTargetStopTest, AWriteNotCommittedLeavesTheOldFileAndNothingElse) {
  TempFolder dir;
  dir.Write("old.gif", "old");
  {
    TRecordTarget out(dir / "old.gif");
    ASSERT_GE(out.Fd(), 0) << out.Error();
    ASSERT_EQ(write(out.Fd(), Payload.data(), Payload.size()), static_cast<ssize_t>(Payload.size()));
  }
  EXPECT_EQ(Text(dir, "old.gif"), "old");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"old.gif"});
}

// Standard output for a moment the test's own pipe or terminal.
class StandardOutputAs {
 public:
  explicit StandardOutputAs(int fd) : saved_(dup(STDOUT_FILENO)) {
    // Text still buffered for the real standard output is flushed first; otherwise it would come
    // out in the pipe or terminal.
    std::fflush(stdout);
    dup2(fd, STDOUT_FILENO);
  }
  ~StandardOutputAs() {
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }

 private:
  int saved_;
};

TEST(RecordTargetStopTest, StandardOutputTakesTheBytesUnlessItIsATerminal) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  {
    StandardOutputAs redirected(pipeFds[1]);
    TRecordTarget out("-");
    ASSERT_EQ(out.Fd(), STDOUT_FILENO) << out.Error();
    EXPECT_TRUE(out.Streamed());
    EXPECT_EQ(out.Shown(), "standard output");
    // Nobody reads the pipe yet; the 19 bytes fit its buffer, so the write does not wait.
    ASSERT_EQ(write(out.Fd(), Payload.data(), Payload.size()), static_cast<ssize_t>(Payload.size()));
    EXPECT_TRUE(out.Commit());
    // This call fails on a closed descriptor. The target hands out descriptor 1 itself, so Commit
    // must leave it open.
    EXPECT_GE(fcntl(STDOUT_FILENO, F_GETFL), 0) << "standard output was closed";
  }
  close(pipeFds[1]);
  char bytes[256];
  const ssize_t n = read(pipeFds[0], bytes, sizeof bytes);
  close(pipeFds[0]);
  EXPECT_EQ(std::string(bytes, n > 0 ? static_cast<std::size_t>(n) : 0), Payload);

  int master = -1, terminal = -1;
  if (openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no terminal to try";
  {
    StandardOutputAs redirected(terminal);
    TRecordTarget out("-");
    EXPECT_LT(out.Fd(), 0);
    EXPECT_EQ(out.Error(), "cannot write standard output: it is a terminal (send it to a file or a pipe)");
  }
  close(terminal);
  close(master);
}

TEST(RecordTargetStopTest, ANameIsShownWithItsControlBytesEscaped) {
  TempFolder dir;
  // The folder in this name does not exist, so opening fails and the error has to quote the name.
  // The escape byte must come out as the four characters \x1b.
  TRecordTarget out(dir / "nowhere\x1b[2J/x.gif");
  EXPECT_EQ(out.Error().find('\x1b'), std::string::npos) << out.Error();
  EXPECT_NE(out.Error().find("nowhere\\x1b[2J/x.gif: No such file"), std::string::npos) << out.Error();
}

}  // namespace
