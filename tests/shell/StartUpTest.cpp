// The whole main program on the headless backend: start-up with and without the about
// picture and the palette files, a second instance, and a run that draws rings and
// freezes on a right click.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "about/AboutPicture.h"
#include "platform/win/Cursor.h"
#include "platform/win/SingleInstance.h"
#include "shell/RingsApp.h"
#include "shell/StartUp.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Runs the program through RunQuorbits on a headless screen and looks at what it leaves behind:
// messages, exit code, cursor, tables and pixels. TRunHooks steers a run: AfterIdle counts idle
// steps and posts the quit message, BeforeRun is handed the application object, and AfterModules
// can change the palette path. The files a test puts in the temporary current folder are what the
// program finds there. Two tests call LoadAboutPicture directly, and one forks so that a real
// first instance answers the second.
class StartUpTest : public ShellTest {
 protected:
  void SetUp() override {
    StartHost();
    // A private runtime folder, so the instance channel meets no other test's program.
    runtime_ = folder_.Path().string() + "/runtime";
    ::mkdir(runtime_.c_str(), 0700);
    // Copied at once, since setenv may invalidate the pointer getenv gave. An unset variable
    // leaves the copy empty, and TearDown then unsets it again.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override {
    if (oldRuntime_.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    ShellTest::TearDown();
  }

  // Hooks that end the program after `frames` idle steps.
  static TRunHooks StopAfter(int frames, std::function<void(int)> each = nullptr) {
    TRunHooks hooks;
    // The count is shared because std::function copies the lambda, and it must outlive this call.
    auto count = std::make_shared<int>(0);
    hooks.AfterIdle = [count, frames, each](bool again) {
      ++*count;
      if (each) each(*count);
      // Equality posts the quit message once, even if more idle steps follow; each has already
      // seen that last step.
      if (*count == frames) PostQuitMessage(0);
      return again;
    };
    return hooks;
  }

  bool Saw(const std::string& text) const {
    for (const TFileMessage& m : messages_)
      if (m.Text == text) return true;
    return false;
  }

  std::string runtime_, oldRuntime_;
};

TEST_F(StartUpTest, WithoutTheAboutPictureItSaysSoAndMakesRandomBits) {
  // The hourglass shows while the program starts, and the cursor comes back after.
  std::vector<HCURSOR> shown;
  // Replaces the fixture's sink, so it has to fill messages_ itself as well as note the cursor at
  // the time of each message.
  SetMessageSink([this, &shown](const TFileMessage& m) {
    messages_.push_back(m);
    shown.push_back(GetCursor());
  });
  HCURSOR atStart = GetCursor();
  HCURSOR beforeLoop;
  TRunHooks hooks = StopAfter(3);
  hooks.BeforeRun = [&beforeLoop](TRingsApp&) { beforeLoop = GetCursor(); };
  EXPECT_EQ(RunQuorbits(hooks), 0);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0], LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(beforeLoop, atStart);
  const std::string text = "Could not find Quorbs44.bit\rYou will get some random rubbish in the about box";
  ASSERT_TRUE(Saw(text));
  for (const TFileMessage& m : messages_)
    if (m.Text == text) {
      EXPECT_EQ(m.Caption, "File Error");
    }
  int set = 0;
  for (std::uint8_t cell : AboutPicture) {
    ASSERT_LE(cell, 1);
    set += cell;
  }
  // 4096 / 64 = 64 expected, standard deviation about 8.
  EXPECT_GT(set, 25);
  // The limits lie 39 below and 46 above the expected 64, about five deviations or more, so chance
  // hardly ever fails the test.
  EXPECT_LT(set, 110);
}

TEST_F(StartUpTest, TheAboutPictureIsReadFromTheCurrentFolder) {
  for (std::size_t size : {std::size_t{4096}, std::size_t{5000}}) {
    std::vector<std::uint8_t> bytes(size);
    // Neighbouring bytes differ (1, 8, 15 and so on), so a shifted read shows. The 5000-byte file
    // must be accepted too, and only its first AboutPictureSize bytes are compared.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 1);
    folder_.Write("Quorbs44.bit", bytes);
    messages_.clear();
    LoadAboutPicture();
    EXPECT_TRUE(messages_.empty());
    for (std::size_t i = 0; i < AboutPictureSize; ++i) ASSERT_EQ(AboutPicture[i], bytes[i]) << "size " << size;
  }
}

// What is not a plain file of 4096 bytes is no picture: a message in the form of the
// missing one, and the random picture, at once (a pipe must not hang the start).
TEST_F(StartUpTest, AnythingButAWholePictureFileIsReportedAndGivesTheRandomPicture) {
  const std::filesystem::path name = folder_.Path() / "Quorbs44.bit";
  const std::string rubbish = "\rYou will get some random rubbish in the about box";
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string text;
  } cases[] = {
      {"short file", [&] { folder_.Write("Quorbs44.bit", std::vector<std::uint8_t>(4095, 0xFF)); },
       "Quorbs44.bit is too short: 4095 of 4096 bytes" + rubbish},
      {"empty file", [&] { folder_.Write("Quorbs44.bit", std::vector<std::uint8_t>{}); },
       "Quorbs44.bit is too short: 0 of 4096 bytes" + rubbish},
      {"pipe", [&] { ASSERT_EQ(mkfifo(name.c_str(), 0600), 0); }, "Quorbs44.bit is not a plain file" + rubbish},
      {"folder", [&] { std::filesystem::create_directory(name); }, "Quorbs44.bit is a folder, not a picture" + rubbish},
  };
  for (const Case& c : cases) {
    // Removes whatever the case before left, be it file, FIFO or folder; mkfifo would fail on a
    // name still in use.
    std::filesystem::remove_all(name);
    c.make();
    messages_.clear();
    // 0xFF is above the 1 allowed below, so a cell that LoadAboutPicture leaves unwritten, or
    // fills from the short file, fails the check.
    AboutPicture.fill(0xFF);
    LoadAboutPicture();
    ASSERT_EQ(messages_.size(), 1u) << c.what;
    EXPECT_EQ(messages_[0].Text, c.text) << c.what;
    EXPECT_EQ(messages_[0].Caption, "File Error") << c.what;
    int set = 0;
    for (std::uint8_t cell : AboutPicture) {
      ASSERT_LE(cell, 1) << c.what;
      set += cell;
    }
    EXPECT_GT(set, 25) << c.what;
    EXPECT_LT(set, 110) << c.what;
  }
}

TEST_F(StartUpTest, WithoutPaletteFilesItSaysSoAndEndsWithAFailureCode) {
  std::filesystem::create_directory(folder_.Path() / "PALETTE");
  TRunHooks hooks = StopAfter(3);
  hooks.AfterModules = [this] { PalettePath = (folder_.Path() / "PALETTE").string() + "/"; };
  bool ran = false;
  hooks.BeforeRun = [&ran](TRingsApp&) { ran = true; };
  EXPECT_NE(RunQuorbits(hooks), 0);
  EXPECT_FALSE(ran) << "no main window, no message loop";
  ASSERT_FALSE(messages_.empty());
  // The missing picture and settings file can give messages of their own first, so the last one is
  // compared.
  EXPECT_EQ(messages_.back(), (TFileMessage{"Could'nt locate palette files", "Error"}));
  EXPECT_FALSE(FindWindow(RingsClassName, nullptr));
  EXPECT_EQ(FixedOne, 65536);
  EXPECT_EQ(CosineTable, nullptr) << "the tables were released";
}

TEST_F(StartUpTest, ASecondStartRaisesTheFirstAndEndsWithZero) {
  // The child inherits XDG_RUNTIME_DIR, so both programs meet in the same private folder.
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    // The first instance: runs until it is raised (or gives up after a while).
    auto host = std::make_unique<HeadlessBackend>(320, 240);
    HeadlessBackend* h = host.get();
    UseBackend(std::move(host));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    TRunHooks hooks;
    hooks.AfterIdle = [h, giveUp](bool again) {
      if (h->Raises() > 0 || std::chrono::steady_clock::now() > giveUp) PostQuitMessage(0);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return again;
    };
    RunQuorbits(hooks);
    // _exit leaves without running the test framework's or the fixture's clean-up in the child.
    // The code carries the result to the parent: 0 when raised, 7 when it gave up.
    _exit(h->Raises() > 0 ? 0 : 7);
  }
  bool listening = false;
  // Up to 3000 waits of 10 ms, about 30 seconds, as long as the first instance runs before giving
  // up.
  for (int i = 0; i < 3000 && !listening; ++i) {
    listening = IsOtherInstanceRunning(RingsClassName);
    if (!listening) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(listening) << "the first instance never started listening";
  bool ran = false;
  TRunHooks hooks;
  hooks.BeforeRun = [&ran](TRingsApp&) { ran = true; };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunQuorbits(hooks), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "quorbs44 is already running on this display; it has been raised\n");
  EXPECT_FALSE(ran);
  EXPECT_EQ(CosineTable, nullptr) << "a second instance builds no tables";
  int status = 0;
  ASSERT_EQ(waitpid(first, &status, 0), first);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the first instance was not raised";
}

// The bounds of the pixels of the composed screen that are not black.
struct Lit {
  // The starting bounds lie outside the screen on the wrong side, so the first lit pixel sets all
  // four.
  int Count = 0, Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
  int Width() const { return Count ? Right - Left + 1 : 0; }
};
Lit LitArea(const HeadlessBackend& host, int width) {
  Lit lit;
  const std::vector<std::uint8_t>& screen = host.Indices();
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen[i] == 0) continue;
    // The screen is stored row by row, so width must be its real width: at 640, index 153920 is x
    // 320, y 240.
    int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
    ++lit.Count;
    lit.Left = std::min(lit.Left, x);
    lit.Right = std::max(lit.Right, x);
    lit.Top = std::min(lit.Top, y);
    lit.Bottom = std::max(lit.Bottom, y);
  }
  return lit;
}

TEST_F(StartUpTest, TheProgramDrawsRingsFromTheCentreOutAndAFreezingRightClickStopsTheScreen) {
  // One stored setting: still head, steady turning, the palette cycling, "Total freeze".
  TSettings s = BuiltInSettings();
  s.PauseFreeze = 1;
  s.PauseCycleColours = 0;
  s.PauseMouseCycling = 0;
  // A named palette avoids the random choice an empty name leads to.
  std::snprintf(s.PaletteName, sizeof s.PaletteName, "rainbow.pal");
  std::vector<std::uint8_t> file = {1, 0, 0x20, 0x04};
  TNameField name = FreshNameField("Freeze");
  file.insert(file.end(), name.begin(), name.end());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&s);
  // One entry is the name field followed by the record exactly as it lies in memory, after the
  // four header bytes.
  file.insert(file.end(), bytes, bytes + sizeof s);
  folder_.Write("Quorbs44.sav", file);

  std::vector<Lit> early, late;
  std::vector<std::uint8_t> frozenA, frozenB;
  std::vector<std::uint8_t> rgbA, rgbB;
  HeadlessBackend* host = host_;
  auto each = [&](int frame) {
    if (frame >= 2 && frame <= 4) early.push_back(LitArea(*host, 640));
    if (frame == 80) late.push_back(LitArea(*host, 640));
    if (frame == 90) {
      HostEvent down;
      down.kind = HostEvent::Kind::MouseDown;
      down.x = 320;
      down.y = 240;
      down.button = 2;
      host->Inject(down);
      HostEvent up = down;
      up.kind = HostEvent::Kind::MouseUp;
      host->Inject(up);
    }
    // Ten steps after the click, leaving it time to be handled. Indices show movement; the
    // composed colours also show palette cycling, which need not change any index.
    if (frame == 100) {
      frozenA = host->Indices();
      rgbA = host->ComposeRgb();
    }
    if (frame == 130) {
      frozenB = host->Indices();
      rgbB = host->ComposeRgb();
    }
  };
  bool running = true;
  // 131 lets the last sample, at step 130, be taken before the program ends.
  TRunHooks hooks = StopAfter(131, each);
  hooks.BeforeRun = [&running](TRingsApp& app) { running = app.RingsWindow()->Running; };
  ASSERT_EQ(RunQuorbits(hooks), 0);
  EXPECT_TRUE(running);
  ASSERT_EQ(early.size(), 3u);
  ASSERT_EQ(late.size(), 1u);
  const Lit& first = early.back();
  ASSERT_GT(first.Count, 0) << "rings appear within the first frames";
  // Near the centre at first, then spread.
  EXPECT_LE(first.Left, 320);
  // The lit area must reach the middle of the 640 by 480 screen, with a slack of two pixels.
  EXPECT_GE(first.Right, 318);
  EXPECT_LE(first.Top, 240);
  EXPECT_GE(first.Bottom, 238);
  EXPECT_GT(late[0].Count, first.Count);
  EXPECT_GT(late[0].Width(), first.Width());
  // Two samples never taken would be equal too, so an empty one must fail first.
  EXPECT_FALSE(frozenA.empty());
  EXPECT_EQ(frozenA, frozenB) << "rings still moving after the freezing right click";
  EXPECT_EQ(rgbA, rgbB) << "colours still cycling under Total freeze";
}

}  // namespace
