// quorbs44 --record as the program runs it: the file, decoded by a decoder that is not
// ours (ImageMagick), shows pixel for pixel what the display-less host shows after each
// idle step of a normal run with the same seed; and the same command writes the same
// bytes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "shell/GifRecording.h"
#include "shell/ShellOptions.h"
#include "shell/StartUp.h"
#include "shell/UserMessages.h"
#include "tests/support/ProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

class GifRecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    const std::string runtime = folder_.Path().string() + "/runtime";  // the normal run's instance channel
    ::mkdir(runtime.c_str(), 0700);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    Fresh();
  }
  // A fresh program between two runs in one test, with the options of the command.
  void Fresh(std::uint32_t seed = 5) {
    ResetProcessState();
    SetMessageSink([](const TFileMessage&) {});
    ShellOptions.Preset = "Preset 00";
    ShellOptions.Seed = seed;
  }
  void TearDown() override {
    ShellOptions = TShellOptions{};
    SetMessageSink(nullptr);
    ShutdownWindowSystem();
    if (oldRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    std::filesystem::current_path(previous_);
  }

  TRecordRequest Request(const std::string& file) const {
    TRecordRequest r;
    r.File = folder_.Path().string() + "/" + file;
    r.Width = 160;
    r.Height = 120;
    r.Seconds = 2;
    r.Rate = 25;
    return r;
  }

  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempFolder folder_;
  std::filesystem::path previous_;
  std::string oldRuntime_;
};

TEST_F(GifRecordingTest, ImageMagickDecodesExactlyTheFramesTheHostShows) {
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick's convert is missing";
  const TRecordRequest request = Request("rings.gif");
  const int frames = RecordFrames(request);
  ASSERT_EQ(RecordGif(request), 0);
  Fresh();

  // The same program, run as usual on a host of that size, one idle step at a time.
  std::vector<std::vector<std::uint8_t>> shown;
  auto host = std::make_unique<HeadlessBackend>(request.Width, request.Height);
  HeadlessBackend* headless = host.get();
  UseBackend(std::move(host));
  SetHostMode(HostMode::FullScreen);
  TRunHooks hooks;
  hooks.AfterIdle = [&](bool again) {
    PresentFrame();
    shown.push_back(headless->ComposeRgb());
    if (static_cast<int>(shown.size()) == frames) PostQuitMessage(0);
    return again;
  };
  ASSERT_EQ(RunQuorbits(hooks), 0);
  ASSERT_EQ(static_cast<int>(shown.size()), frames);

  const std::string decoded = folder_.Path().string() + "/decoded.rgb";
  const std::string command = "convert '" + request.File + "' -coalesce rgb:'" + decoded + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string rgb = Bytes(decoded);
  const std::size_t frameBytes = static_cast<std::size_t>(request.Width) * request.Height * 3;
  ASSERT_EQ(rgb.size(), frameBytes * frames);
  int differing = 0;
  for (int f = 0; f < frames; ++f) {
    const std::string want(shown[f].begin(), shown[f].end());
    if (rgb.compare(f * frameBytes, frameBytes, want) != 0 && ++differing <= 3)
      ADD_FAILURE() << "frame " << f << " differs";
  }
  EXPECT_EQ(differing, 0);
  // The rings moved and the colours cycled: the frames are not all one picture.
  EXPECT_NE(shown.front(), shown.back());
}

TEST_F(GifRecordingTest, TheSameSeedWritesTheSameBytes) {
  ASSERT_EQ(RecordGif(Request("a.gif")), 0);
  Fresh();
  ASSERT_EQ(RecordGif(Request("b.gif")), 0);
  Fresh(6);
  ASSERT_EQ(RecordGif(Request("c.gif")), 0);
  const std::string a = Bytes(Request("a.gif").File);
  EXPECT_GT(a.size(), 1000u);
  EXPECT_EQ(a.substr(0, 6), "GIF89a");
  EXPECT_EQ(a, Bytes(Request("b.gif").File));
  EXPECT_NE(a, Bytes(Request("c.gif").File));
}

}  // namespace
