// A file-size limit (ulimit -f) below what a save or a copy needs: the write fails with
// EFBIG, is reported like a full disk, and the file stays byte for byte as it was.
#include "platform/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "merge/MergeFiles.h"
#include "settings/MainSettingsFile.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;

// Sets the hard limit along with the soft one, and an ordinary process cannot raise that again, so
// this is called only inside a child process.
void LimitFileSize(rlim_t bytes) {
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FileSizeLimit, IgnoringTheSignalTurnsTheLimitIntoAnError) {
  TempFolder dir;
  const std::string path = dir / "big";
  int code = InChild([&] {
    // Must come before the oversized write: the default action of SIGXFSZ ends the process,
    // whereas with the signal ignored write returns an error.
    IgnoreFileSizeSignal();
    LimitFileSize(10);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
    char bytes[20] = {};
    // A write that crosses the limit is cut short, not refused: 10 of the 20 bytes go in.
    if (write(fd, bytes, sizeof bytes) != 10) return 1;  // up to the limit
    // The offset now stands at the limit, so not one byte fits and the call fails outright.
    if (write(fd, bytes, sizeof bytes) != -1 || errno != EFBIG) return 2;
    // The limit is inclusive: a size of exactly 10 fits, 11 does not.
    return FitsFileSizeLimit(10) && !FitsFileSizeLimit(11) ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << "-1: the process was killed by SIGXFSZ";
}

TEST(FileSizeLimit, SaveAndCopyReportItAndLeaveTheFileAsItWas) {
  const std::vector<std::uint8_t> eight = DefaultSettingsFileBytes();
  struct Case {
    const char* what;
    rlim_t limit;
    std::function<std::string(const TempFolder&)> write;  // the message, empty when it worked
  } cases[] = {
      {"append by Save, room for part of the entry", 2644 + 100,
       [](const TempFolder& dir) {
         TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
         TSettingsResult w = opened.File->AppendSetting("too much", BuiltInSettings());
         return w.Ok ? std::string() : w.Message;
       }},
      {"save in place above the limit", 1000,
       [](const TempFolder& dir) {
         // The limit of 1000 is below the length the file already has, so even a save that adds no
         // entry has to fail.
         TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
         TSettingsResult w = opened.File->WriteSetting(5, WithMaxRings(3));
         return w.Ok ? std::string() : w.Message;
       }},
      {"Copy in the merge tool", 2644 + 100,
       [](const TempFolder& dir) {
         TMergeFiles files;
         files.ChooseFile(MergeSource, FileChosenBase + 1, dir / "src.sav");
         files.ChooseFile(MergeDestination, FileChosenBase + 1, dir / SettingsFileName);
         // The destination index equals the number of names there, the slot after the last one, so
         // the copy would lengthen the file.
         TMergeStep step = files.CopySetting(0, files.Names(MergeDestination).Count());
         return step.Messages.empty() ? std::string() : step.Messages[0].Text;
       }},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write(SettingsFileName, eight);
    // Written by the parent, before any limit applies; only the merge case reads it.
    dir.Write("src.sav", MakeFile(1, {"one"}));
    // The limit ends with the child, so the next case starts without one. Exit code 1 means the
    // write reported no error, 2 that the message lacks the system's reason.
    int code = InChild([&] {
      IgnoreFileSizeSignal();
      LimitFileSize(c.limit);
      std::string message = c.write(dir);
      if (message.empty()) return 1;
      return Contains(message, "File too large") ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << c.what;
    // Read back in the parent, so the comparison is with what is really on disk after the child
    // has gone.
    EXPECT_EQ(dir.Read(SettingsFileName), eight) << c.what;
  }
}

}  // namespace
