// The main window's keys, its answer to a change of screen size, screen-saver mode (no
// input, no dialogs) and the start with a named setting.
#include <gtest/gtest.h>

#include "platform/backend/HostPlacement.h"
#include "platform/commdlg/WinHelp.h"
#include "platform/controls/Dialog.h"
#include "platform/win/Input.h"
#include "platform/win/UiScale.h"
#include "platform/Keys.h"
#include "settings/SettingsDialog.h"
#include "shell/PresetChoice.h"
#include "shell/ShellOptions.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/ScopedScale.h"
#include "tests/support/SettingsFiles.h"

namespace {

// Keys go in through the host rather than straight to the window, so these tests also cover the
// routing to the focused window. ShellOptions is global: a test sets it before MakeWindow and
// TearDown restores the defaults.
class KeysAndScreenTest : public ShellTest {
 protected:
  void TearDown() override {
    // The viewer that the F1 test opens is a window of its own, so it is closed while the window
    // system of the base fixture is still there.
    WinHelp(HWND(), HelpFileName, HELP_QUIT, 0);
    ShellOptions = TShellOptions{};
    ShellTest::TearDown();
  }

  // A key pressed on the host, routed to the focused window, and the queue emptied.
  bool PressSawQuit(std::uint16_t key) {
    // Press and release are both queued before the pump runs, so the result covers the whole
    // keystroke, and no key stays down for the next call.
    HostEvent down;
    down.kind = HostEvent::Kind::KeyDown;
    down.key = key;
    host_->Inject(down);
    HostEvent up = down;
    up.kind = HostEvent::Kind::KeyUp;
    host_->Inject(up);
    return PumpSawQuit();
  }

  // The settings dialog runner counts its runs and cancels.
  int CountDialogs() {
    dialogs_ = 0;
    // The hook stands in for the real dialog and captures this fixture, so it must be set before
    // the key that should open the settings. IDCANCEL makes each run count as a dialog left
    // without changes.
    RunSettingsDialog = [this](HWND, TSettings&) {
      ++dialogs_;
      return IDCANCEL;
    };
    return 0;
  }

  int dialogs_ = 0;
};

TEST_F(KeysAndScreenTest, EscapeAndQQuitOtherKeysDoNot) {
  MakeWindow();
  PumpSawQuit();
  EXPECT_FALSE(PressSawQuit(VK_SPACE));
  EXPECT_FALSE(PressSawQuit('A'));
  EXPECT_TRUE(PressSawQuit(VK_ESCAPE));
  // The window outlives the quit message, so the same one serves for both keys. The false result
  // for 'C' further down also shows that no earlier quit lingers in the queue.
  EXPECT_TRUE(PressSawQuit('Q'));
  // Ctrl+C quits as in display hacks; C alone does not.
  EXPECT_FALSE(PressSawQuit('C'));
  // Only the press of Control is injected, so it still counts as held when C arrives.
  HostEvent control;
  control.kind = HostEvent::Kind::KeyDown;
  control.key = VK_CONTROL;
  host_->Inject(control);
  EXPECT_TRUE(PressSawQuit('C'));
}

TEST_F(KeysAndScreenTest, EnterAndF2OpenTheSettingsOnceAHeldKeyDoesNotRepeatIt) {
  CountDialogs();
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  PressSawQuit(VK_RETURN);
  PressSawQuit(VK_F2);
  EXPECT_EQ(dialogs_, 2);
  // Bit 30 of lParam says that the key was already down, which marks a repeat; the low word is the
  // repeat count of 1. SendMessage returns after the handler has run, so the count can be checked
  // without pumping.
  SendMessage(w.HWindow, WM_KEYDOWN, VK_RETURN, 1 | (1 << 30));  // auto-repeat
  EXPECT_EQ(dialogs_, 2);
}

TEST_F(KeysAndScreenTest, F1OpensTheHelp) {
  MakeWindow();
  PumpSawQuit();
  std::filesystem::copy_file(std::string(QUORBS_BINARY_DIR) + "/bin/Quorbs44.hlp", "Quorbs44.hlp");
  PressSawQuit(VK_F1);
  EXPECT_TRUE(HelpViewerWindow());
}

TEST_F(KeysAndScreenTest, InSaverModeNoKeyOrButtonDoesAnything) {
  ShellOptions.SaverMode = true;
  CountDialogs();
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  // The cast gives 'Q' the same type as the VK_ constants, since a braced list in a range for must
  // have a single element type.
  for (std::uint16_t key : {VK_ESCAPE, std::uint16_t('Q'), VK_RETURN, VK_F2, VK_F1})
    EXPECT_FALSE(PressSawQuit(key)) << key;
  SendMessage(w.HWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(5, 5));
  SendMessage(w.HWindow, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  // Read just before the move, so that equality afterwards shows that the pointer position did not
  // reach the engine.
  const Fixed mouseX = window_->Engine.MouseX;
  SendMessage(w.HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(3, 4));
  EXPECT_EQ(dialogs_, 0);
  EXPECT_FALSE(HelpViewerWindow());
  EXPECT_TRUE(w.Running);
  EXPECT_EQ(window_->Engine.MouseX, mouseX);
  // Its class is not the program's, so a normal start does not take it for itself.
  EXPECT_STREQ(w.GetClassName(), RingsSaverClassName);
}

TEST_F(KeysAndScreenTest, ANewScreenSizeCoversItAndRebuildsTheRingsForIt) {
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  host_->Resize(320, 240);
  PumpSawQuit();
  RECT r;
  ASSERT_TRUE(GetWindowRect(w.HWindow, &r));
  EXPECT_EQ(r.right - r.left, 320);
  EXPECT_EQ(r.bottom - r.top, 240);
  // The centre is half the size less one: 320 / 2 - 1 = 159 and 240 / 2 - 1 = 119. The radius
  // equals the smaller of the two, so the rings are fitted to the shorter side.
  EXPECT_EQ(window_->Engine.ScreenCentreX, FromInt(159));
  EXPECT_EQ(window_->Engine.ScreenCentreY, FromInt(119));
  EXPECT_EQ(window_->Engine.ScreenRadius, FromInt(119));
  EXPECT_EQ(window_->Engine.MouseX, FromInt(159));  // a fresh ring set starts at the new centre
  EXPECT_NE(w.RingSet.get(), nullptr);
  // Frames after the change draw inside the new screen, and something is drawn.
  for (int i = 0; i < 40; ++i) {
    w.IdleStep();
    PresentFrame();
  }
  int lit = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x) lit += host_->IndexAt(x, y) != 0;
  EXPECT_GT(lit, 50);
}

TEST_F(KeysAndScreenTest, TheFrameRateReadoutIsDrawnInTheCornerInASystemColour) {
  ShellOptions.ShowFps = true;
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  TFpsReadout::Clock::time_point t{};
  // The times are made up, so the result does not depend on the machine: 31 frames 20 ms apart
  // span 30 intervals, or 600 ms, and 30 / 0.6 s gives 50.0.
  for (int i = 0; i < 31; ++i) w.Fps.Frame(t += std::chrono::milliseconds(20));
  EXPECT_EQ(w.Fps.Text(), " 50.0 fps");
  w.IdleStep();
  PresentFrame();
  int white = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 80; ++x) white += host_->RgbAt(x, y) == std::array<std::uint8_t, 3>{255, 255, 255};
  EXPECT_GT(white, 20);
}

// Like every other text, the readout grows with the UI scale.
TEST_F(KeysAndScreenTest, TheFrameRateReadoutGrowsWithTheUiScale) {
  ShellOptions.ShowFps = true;
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  // Draws one frame and measures the rows from the first to the last white pixel in the corner.
  // With no white at all it returns -1 - 1000 + 1 = -1000, which the check on atOne catches.
  auto inkHeight = [&] {
    w.IdleStep();
    PresentFrame();
    int top = 1000, bottom = -1;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 160; ++x)
        if (host_->RgbAt(x, y) == std::array<std::uint8_t, 3>{255, 255, 255}) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    return bottom - top + 1;
  };
  const int atOne = inkHeight();
  ASSERT_GT(atOne, 5);
  // The scale changes only after the first measurement, and the same window is then drawn again
  // without being remade.
  ScopedScale two(2);
  ASSERT_EQ(UiScale(), 2);
  // Two rows of slack allow for glyphs that do not double exactly: 9 rows at scale 1 need at least
  // 16 at scale 2.
  EXPECT_GE(inkHeight(), 2 * atOne - 2);
}

class PresetTest : public KeysAndScreenTest {
 protected:
  // The default file's names, as the window's constructor opened them.
  std::string FirstName() { return std::string(SettingsStore()->Text(0)); }
};

TEST_F(PresetTest, ANamedSettingIsTheOneStartedWith) {
  MakeWindow();  // makes the default settings file
  ASSERT_GE(SettingsCount(), 2);
  const std::string second(SettingsStore()->Text(1));
  // The first window and its settings file are both closed, so the second MakeWindow goes through
  // a whole start, this time with the file present and a name chosen.
  window_.reset();
  CloseSettingsFile();
  ShellOptions.Preset = second;
  MakeWindow();
  EXPECT_EQ(StoreChoice.Selection, 1);
  EXPECT_EQ(std::string(StoreChoice.Name), second);
}

TEST_F(PresetTest, AnUnknownNameEndsWithTwoAndListsTheNamesOrInASaverFallsBackToTheDefault) {
  MakeWindow();
  const std::string names = PresetNames(*SettingsStore());
  EXPECT_NE(names.find("\"" + FirstName() + "\""), std::string::npos);
  EXPECT_FALSE(FindPreset(*SettingsStore(), "no such setting"));
  TSettings record{};
  ::testing::internal::CaptureStderr();
  try {
    // The last argument picks the answer to an unknown name: false throws TFatalStop after writing
    // to stderr, true returns a message and fills the record with the built-in settings.
    ChoosePresetSetting("no such setting", record, false);
    ADD_FAILURE() << "an unknown name must end the start";
  } catch (const TFatalStop& stop) {
    EXPECT_EQ(stop.ExitCode, 2);
  }
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(told.find("there is no setting \"no such setting\""), std::string::npos) << told;
  EXPECT_NE(told.find("\"" + FirstName() + "\""), std::string::npos) << told;
  std::vector<TFileMessage> said = ChoosePresetSetting("no such setting", record, true);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].Text.find(FirstName()), std::string::npos);
  TSettings expected = BuiltInSettings();
  EXPECT_EQ(record.MaxRings.Position, expected.MaxRings.Position);
  // Names are compared exactly.
  std::string upper = FirstName();
  // toupper is undefined for negative values, so a byte above 127 has to pass through unsigned
  // char first.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // A name without lower-case letters is unchanged by this and would rightly be found, so the
  // check is skipped for it.
  if (upper != FirstName()) {
    EXPECT_FALSE(FindPreset(*SettingsStore(), upper));
  }
}

TEST_F(PresetTest, StoredNamesReachTheTerminalWithTheirControlBytesEscaped) {
  // o_merge copies names in from anyone's file: a name is no way to drive the terminal.
  folder_.Write("Quorbs44.sav", settings_test::MakeFile(3, {"\x1b[2J", "\x1b]0;owned\x07", "ok\r\nforged"}));
  // The prepared file has to be in place before this start, which would otherwise make a default
  // one.
  MakeWindow();
  TSettings record{};
  ::testing::internal::CaptureStderr();
  EXPECT_THROW(ChoosePresetSetting("nomatch\x1b[H", record, false), TFatalStop);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find_first_of("\x1b\x07\r"), std::string::npos) << said;
  // The first newline is also the last character, so the line break inside the third name did not
  // start a line of its own.
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
  EXPECT_NE(said.find("\"\\x1b[2J\", \"\\x1b]0;owned\\x07\", \"ok\\r\\nforged\""), std::string::npos) << said;
  EXPECT_NE(said.find("\"nomatch\\x1b[H\""), std::string::npos) << said;
}

}  // namespace

namespace {

// Two heads side by side, as no virtual X server here can place them.
class TwoMonitorsTest : public KeysAndScreenTest {
 protected:
  void SetUp() override {}  // each test starts its own host with its placement
  void StartOn(HostPlacement placement, int pointerX) {
    // The placement is global and is set before the host starts, because the window is placed by
    // it. TearDown puts the default back for later tests.
    SetHostPlacement(placement);
    auto host = std::make_unique<HeadlessBackend>();
    // The displays cover x from 0 to 639 and from 640 to 1439, so a pointer at 1000 is on the
    // second, index 1.
    host->FakeDisplays({{0, 0, 640, 480}, {640, 0, 800, 600}}, pointerX, 10);
    // UseBackend takes over ownership, so the plain pointer is kept first for the tests to query
    // the host through.
    HeadlessBackend* raw = host.get();
    StartHost();
    UseBackend(std::move(host));  // replaces the fixture's one before anything started
    host_ = raw;
  }
  void TearDown() override {
    SetHostPlacement(HostPlacement{});
    KeysAndScreenTest::TearDown();
  }
};

TEST_F(TwoMonitorsTest, TheDefaultIsThePointersDisplay) {
  StartOn(HostPlacement{}, 1000);
  TRingsWindow& w = MakeWindow();
  RECT r;
  GetWindowRect(w.HWindow, &r);
  EXPECT_EQ(r.right - r.left, 800);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(host_->Placed().index, 1);
  // The centre is relative to the window and not to the desktop: 800 / 2 - 1 = 399, without the
  // display's offset of 640.
  EXPECT_EQ(window_->Engine.ScreenCentreX, FromInt(399));
}

TEST_F(TwoMonitorsTest, AChosenDisplayWinsOverThePointer) {
  HostPlacement p;
  p.display = 0;
  StartOn(p, 1000);
  MakeWindow();
  EXPECT_EQ(host_->Placed().index, 0);
  EXPECT_EQ(window_->Engine.ScreenCentreX, FromInt(319));
  EXPECT_EQ(window_->Engine.ScreenCentreY, FromInt(239));
}

TEST_F(TwoMonitorsTest, SpanningCoversBothWithTheRingsCentredOnTheFirst) {
  HostPlacement p;
  p.kind = HostPlacement::Kind::AllDisplays;
  StartOn(p, 1000);
  TRingsWindow& w = MakeWindow();
  RECT r;
  GetWindowRect(w.HWindow, &r);
  // The widths add up to 640 + 800 = 1440, while the height is that of the taller display, 600.
  // The centre and radius below still come from the first display's 640 by 480.
  EXPECT_EQ(r.right - r.left, 1440);
  EXPECT_EQ(r.bottom - r.top, 600);
  EXPECT_EQ(window_->Engine.ScreenCentreX, FromInt(319));
  EXPECT_EQ(window_->Engine.ScreenCentreY, FromInt(239));
  EXPECT_EQ(window_->Engine.ScreenRadius, FromInt(239));
}

}  // namespace

namespace {

TEST_F(KeysAndScreenTest, AWindowedRunGivesTheHostWindowTheProgramsIconAFullScreenOneDoesNot) {
  MakeWindow();
  EXPECT_FALSE(host_->Icon().has_value());
  window_.reset();
  CloseSettingsFile();
  // Set between the two starts, so the same host is seen first without an icon and then with one.
  ShellOptions.Windowed = true;
  MakeWindow();
  ASSERT_TRUE(host_->Icon().has_value());
  EXPECT_EQ(host_->Icon()->width, 32);
}

}  // namespace
