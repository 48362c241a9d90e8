// The order of a save's writes as the disk sees them: the new entry is synced before the
// count that covers it is written, so a system that stops between the two leaves a count
// that leaves the entry out, never one that covers an entry the disk does not hold.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/FileSync.h"
#include "settings/MainSettingsFile.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace settings_test;
using Bytes = std::vector<std::uint8_t>;

// What the settings file held at each sync of it (the syncs of other files, such as a
// damaged file's copy, are left out).
class SyncRecorder {
 public:
  explicit SyncRecorder(const TempFolder& dir) {
    WatchSyncs([this, &dir](int fd) {
      struct stat synced {}, file {};
      if (fstat(fd, &synced) != 0 || stat((dir / SettingsFileName).c_str(), &file) != 0) return;
      if (synced.st_dev == file.st_dev && synced.st_ino == file.st_ino) Seen.push_back(dir.Read(SettingsFileName));
    });
  }
  ~SyncRecorder() { WatchSyncs({}); }
  std::vector<Bytes> Seen;
};

std::string NameAt(const Bytes& file, std::uint16_t index) {
  if (file.size() < SettingsEntryOffset(index) + SettingsNameSize) return "(not there)";
  return NameOfField(std::span<const std::uint8_t, SettingsNameSize>(file.data() + SettingsEntryOffset(index),
                                                                     SettingsNameSize));
}

TEST(SettingsWriteOrder, TheEntryIsOnTheDiskBeforeTheCountCoversIt) {
  struct Case {
    const char* what;
    Bytes bytes;
    std::uint16_t index;  // where the save goes
  } cases[] = {
      {"a sound file", MakeFile(2, {"a", "b"}), 2},
      {"a count past the entries (made right after the save)", MakeFile(5, {"a", "b"}), 2},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    dir.Write(SettingsFileName, c.bytes);
    TSettingsOpen opened = TSettingsFile::Open(dir / SettingsFileName);
    SyncRecorder syncs(dir);
    TSettingsResult saved = opened.File->AppendSetting("new", WithMaxRings(5));
    ASSERT_TRUE(saved.Ok) << c.what << ": " << saved.Message;
    ASSERT_EQ(saved.Index, c.index) << c.what;
    ASSERT_FALSE(syncs.Seen.empty()) << c.what << ": nothing was synced";
    const Bytes& first = syncs.Seen.front();
    EXPECT_EQ(NameAt(first, c.index), "new") << c.what;
    EXPECT_EQ(WordAt(first, 0), WordAt(c.bytes, 0)) << c.what << ": the count was written before the sync";
    for (const Bytes& seen : syncs.Seen) EXPECT_EQ(NameAt(seen, c.index), "new") << c.what;
    EXPECT_EQ(WordAt(dir.Read(SettingsFileName), 0), c.index + 1) << c.what;
  }
}

}  // namespace
