// The main window: its geometry, class and style, the pause modes of the idle step, the
// responses to the mouse, system commands, closing and the F1 relay.
#include <gtest/gtest.h>

#include "platform/win/Icon.h"

#include <cstring>

#include "palette/PaletteCycle.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowClass.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Expected geometry for one screen size, in whole pixels. A centre is half the side less one (640
// / 2 - 1 = 319), the radius is the smaller centre, and a quarter is the centre divided by 4 and
// rounded down (319 / 4 = 79).
struct GeometryCase {
  int Width, Height;
  int CentreX, CentreY, Radius, QuarterX, QuarterY;
};

class RingsGeometryTest : public ShellTest, public ::testing::WithParamInterface<GeometryCase> {
 protected:
  // The host gets the case's size here, before MakeWindow, because the window works out its
  // geometry while it is constructed.
  void SetUp() override { StartHost(GetParam().Width, GetParam().Height); }
};

TEST_P(RingsGeometryTest, ConstructionPublishesTheScreenGeometryAndCoversTheScreen) {
  const GeometryCase& c = GetParam();
  TRingsWindow& w = MakeWindow();
  // The centre and radius are held as fixed-point numbers, hence FromInt; the quarters below are
  // plain integers and are compared as they are.
  EXPECT_EQ(window_->Engine.ScreenCentreX, FromInt(c.CentreX));
  EXPECT_EQ(window_->Engine.ScreenCentreY, FromInt(c.CentreY));
  EXPECT_EQ(window_->Engine.ScreenRadius, FromInt(c.Radius));
  EXPECT_EQ(window_->Engine.CentreQuarterX, c.QuarterX);
  EXPECT_EQ(window_->Engine.CentreQuarterY, c.QuarterY);
  RECT r;
  ASSERT_TRUE(GetWindowRect(w.HWindow, &r));
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.Width(), c.Width);
  EXPECT_EQ(r.Height(), c.Height);
}

// The upright 480x640 screen shows that the radius follows the shorter side whichever way round it
// is: 239 comes from the width there.
INSTANTIATE_TEST_SUITE_P(Screens, RingsGeometryTest,
                         ::testing::Values(GeometryCase{640, 480, 319, 239, 239, 79, 59},
                                           GeometryCase{1024, 768, 511, 383, 383, 127, 95},
                                           GeometryCase{480, 640, 239, 319, 239, 59, 79}));

TEST_F(ShellTest, WindowIsABlackBorderlessPopupOfItsOwnClassWithItsCaption) {
  TRingsWindow& w = MakeWindow();
  char name[64] = {};
  GetClassName(w.HWindow, name, sizeof name);
  EXPECT_STREQ(name, "Quorbits from Far-Away");
  char caption[64] = {};
  GetWindowText(w.HWindow, caption, sizeof caption);
  EXPECT_STREQ(caption, "Quorbits from Far-Away");
  // Masking and then comparing with WS_POPUP alone proves two things at once: the popup bit is
  // set, and the caption, border and system menu bits are clear.
  EXPECT_EQ(GetWindowStyle(w.HWindow) & (WS_POPUP | WS_CAPTION | WS_BORDER | WS_SYSMENU), WS_POPUP);
  EXPECT_EQ(GetClassWord(w.HWindow, GCW_HBRBACKGROUND), HBRUSH(GetStockObject(BLACK_BRUSH)).value);
  EXPECT_TRUE(w.Running);
  EXPECT_NE(w.RingSet, nullptr);
  // Comparing addresses matters because other tests here change Engine.LiveSettings and expect the
  // window to act on it; a copy would leave the window with old values.
  EXPECT_EQ(&w.Settings, &w.Engine.LiveSettings);  // the window's record is the one in force
}

// The cursor a class word names, read back as pixels: how many invert the screen and how
// many are anything but transparent.
struct CursorCount {
  int Inverting = 0, Opaque = 0;
};
// Reads the cursor's two masks, which pack eight pixels to a byte, and also checks the hot spot of
// every cursor it is given. The xor mask is indexed by the and mask's size, so both must have the
// same length.
CursorCount Count(HCURSOR cursor) {
  CursorCount c;
  const CursorImage* image = GetCursorImage(cursor);
  EXPECT_NE(image, nullptr);
  // An ASSERT cannot be used in a function that returns a value, so a missing image is reported
  // above and left here before it is dereferenced.
  if (!image) return c;
  for (std::size_t i = 0; i < image->andMask.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      // An and bit of 1 keeps the screen's pixel, and an xor bit of 1 then inverts it. So 1 and 0
      // is transparent, 1 and 1 inverts, and an and bit of 0 replaces the screen pixel whatever
      // the xor bit is.
      bool a = (image->andMask[i] >> bit) & 1, x = (image->xorMask[i] >> bit) & 1;
      if (a && x) ++c.Inverting;
      if (!a) ++c.Opaque;
    }
  EXPECT_EQ(image->hotX, 16);
  EXPECT_EQ(image->hotY, 14);
  return c;
}

TEST_F(ShellTest, ClassCursorFollowsHideCursor) {
  TRingsWindow& w = MakeWindow();
  // Hide, show, hide again covers the change in both directions; the setting reaches the class
  // only when SetupWindow runs again.
  for (bool hide : {true, false, true}) {
    window_->Engine.LiveSettings.HideCursor = hide ? 1 : 0;
    w.SetupWindow();
    HCURSOR cursor(GetClassWord(w.HWindow, GCW_HCURSOR));
    EXPECT_EQ(cursor, CursorFor(hide));
    CursorCount c = Count(cursor);
    // The shown cursor consists of 8 inverting pixels, so it stays visible on black as well as on
    // bright rings; the hidden one is wholly transparent.
    EXPECT_EQ(c.Inverting, hide ? 0 : 8) << "hide " << hide;
    EXPECT_EQ(c.Opaque, 0);
  }
}

TEST_F(ShellTest, ClassCarriesTheProgramIcon) {
  TRingsWindow& w = MakeWindow();
  const HICON icon(GetClassWord(w.HWindow, GCW_HICON));
  ASSERT_TRUE(icon);
  // The comparison relies on LoadIcon giving the same handle each time for the same name.
  EXPECT_EQ(icon, LoadIcon(ProgramInstance(), "Orvo_icon"));
  ASSERT_NE(IconPicture(icon), nullptr);
}

// One pause state of the idle step: whether the palette rotates and what the step asks.
struct PauseCase {
  const char* Name;
  bool Running;
  int Mode;  // 0 freeze, 1 cycle colours, 2 mouse cycling
  bool Rotates;
  bool Again;
};

class PauseModeTest : public ShellTest, public ::testing::WithParamInterface<PauseCase> {};

// Sets one combination of Running and pause flag, takes three idle steps, and compares the palette
// before and after. The step's return value is checked each time, since it tells the caller
// whether to go on stepping.
TEST_P(PauseModeTest, RotatesAndAnswersByMode) {
  const PauseCase& c = GetParam();
  TRingsWindow& w = MakeWindow();
  UsePalette("rainbow.pal");
  // Just one of the three flags is on at a time, picked by Mode.
  window_->Engine.LiveSettings.PauseFreeze = c.Mode == 0;
  window_->Engine.LiveSettings.PauseCycleColours = c.Mode == 1;
  window_->Engine.LiveSettings.PauseMouseCycling = c.Mode == 2;
  w.Running = c.Running;
  ResetCycle(128);  // 9 or 10 places every step
  // With exactly 10 colours, a turn by 10 places would bring every colour back to its place and
  // look like no rotation.
  ASSERT_GT(window_->Engine.NumColours, 10);
  std::vector<PALETTEENTRY> before(window_->Engine.NumColours);
  // Reading begins at entry 10, where the cycled colours start; the entries below it take no part
  // in the comparison.
  GetPaletteEntries(PaletteHandle, 10, window_->Engine.NumColours, before.data());
  for (int step = 0; step < 3; ++step) EXPECT_EQ(w.IdleStep(), c.Again) << c.Name;
  std::vector<PALETTEENTRY> after(window_->Engine.NumColours);
  GetPaletteEntries(PaletteHandle, 10, window_->Engine.NumColours, after.data());
  EXPECT_EQ(before != after, c.Rotates) << c.Name;
  // The fraction keeps advancing even while frozen.
  EXPECT_GE(CycleAccumulator, 0);
  EXPECT_LT(CycleAccumulator, 65536);
}

// The first row has the freeze flag set and still rotates, so the pause flags count only while
// Running is false. Mouse cycling is the odd one: its step rotates the palette yet does not ask
// for another.
INSTANTIATE_TEST_SUITE_P(States, PauseModeTest,
                         ::testing::Values(PauseCase{"running", true, 0, true, true},
                                           PauseCase{"frozen", false, 0, false, false},
                                           PauseCase{"cycling colours", false, 1, true, true},
                                           PauseCase{"mouse cycling", false, 2, true, false}),
                         [](const auto& c) {
                           // Test names may not contain spaces, so "cycling colours" becomes
                           // "cycling_colours".
                           std::string n = c.param.Name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Position 0 must hold the palette still through all six combinations of pause flag and Running,
// 20 steps each. The palette is compared once, after all 120 steps.
TEST_F(ShellTest, CyclingPositionZeroNeverRotatesInAnyState) {
  TRingsWindow& w = MakeWindow();
  UsePalette("rainbow.pal");
  ResetCycle(0);
  std::vector<PALETTEENTRY> before(window_->Engine.NumColours), after(window_->Engine.NumColours);
  GetPaletteEntries(PaletteHandle, 10, window_->Engine.NumColours, before.data());
  for (int mode = 0; mode < 3; ++mode)
    for (bool running : {true, false}) {
      window_->Engine.LiveSettings.PauseFreeze = mode == 0;
      window_->Engine.LiveSettings.PauseCycleColours = mode == 1;
      window_->Engine.LiveSettings.PauseMouseCycling = mode == 2;
      w.Running = running;
      for (int step = 0; step < 20; ++step) w.IdleStep();
    }
  GetPaletteEntries(PaletteHandle, 10, window_->Engine.NumColours, after.data());
  EXPECT_EQ(before, after);
}

TEST_F(ShellTest, RightClicksToggleRunningAndTwoLeaveItRunning) {
  TRingsWindow& w = MakeWindow();
  SendMessage(w.HWindow, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(w.Running);
  SendMessage(w.HWindow, WM_RBUTTONDOWN, 0, MAKELPARAM(5, 5));
  EXPECT_TRUE(w.Running);
}

TEST_F(ShellTest, MouseMoveRecordsTheClientPosition) {
  TRingsWindow& w = MakeWindow();
  // MAKELPARAM packs x into the low word and y into the high word, as a real mouse message does.
  SendMessage(w.HWindow, WM_MOUSEMOVE, 0, MAKELPARAM(123, 45));
  EXPECT_EQ(window_->Engine.MouseX, FromInt(123));
  EXPECT_EQ(window_->Engine.MouseY, FromInt(45));
}

TEST_F(ShellTest, ScreenSaveCommandIsSwallowedOtherSystemCommandsPassOn) {
  TRingsWindow& w = MakeWindow();
  // Emptying the queue first lets the activation be handled, and ensures that a quit seen later
  // comes from the commands sent below.
  PumpSawQuit();
  // Activation asked the window; it refused, so the system saver is held off.
  EXPECT_FALSE(host_->ScreenSaverAllowed());
  SendMessage(w.HWindow, WM_SYSCOMMAND, SC_SCREENSAVE, 0);
  EXPECT_FALSE(PumpSawQuit());
  EXPECT_TRUE(IsWindow(w.HWindow));
  // SC_CLOSE reaches the default handling, which closes the window: the quit message.
  SendMessage(w.HWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(PumpSawQuit());
}

TEST_F(ShellTest, CloseAsksToQuitAndKeepsTheWindow) {
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  SendMessage(w.HWindow, WM_CLOSE, 0, 0);
  // The queue is read by hand instead of with PumpSawQuit because the exit code carried in the
  // quit message's wParam must be seen too.
  MSG m;
  bool quit = false;
  while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE))
    if (m.message == WM_QUIT) {
      quit = true;
      EXPECT_EQ(m.wParam, 0);
    }
  EXPECT_TRUE(quit);
  // WM_CLOSE only posts the quit; the window must still exist after the queue has been emptied.
  EXPECT_TRUE(IsWindow(w.HWindow));
}

// A window standing for a dialog that waits for input: it records the commands it gets.
std::vector<std::pair<WPARAM, LPARAM>> Commands;
// A window procedure is a plain function and cannot capture a test's variables, so it records into
// the global Commands. Every message, recorded or not, still gets the default handling.
LRESULT CommandProbe(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_COMMAND) Commands.emplace_back(wp, lp);
  return DefWindowProc(h, m, wp, lp);
}

TEST_F(ShellTest, EnterIdleRelaysF1ToTheDialogAsItsHelpCommand) {
  TRingsWindow& w = MakeWindow();
  WNDCLASS wc;
  wc.lpfnWndProc = CommandProbe;
  wc.lpszClassName = "dialog probe";
  ASSERT_TRUE(RegisterClass(wc));
  HWND dialog = CreateWindow("dialog probe", "", WS_POPUP, 0, 0, 50, 50, w.HWindow, 0);
  ASSERT_TRUE(dialog);
  struct Case {
    bool F1Down;
    WPARAM Source;
    bool Relayed;
  };
  // The relay needs both conditions: F1 held down and a dialog box as the source of the idle
  // message. The first and last rows each take one of them away.
  const Case cases[] = {{false, MSGF_DIALOGBOX, false}, {true, MSGF_DIALOGBOX, true}, {true, 2, false}};
  for (const Case& c : cases) {
    // Commands outlives each case, so it is cleared to keep one case's relay from being counted in
    // the next.
    Commands.clear();
    HostEvent key;
    key.kind = c.F1Down ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp;
    key.key = VK_F1;
    host_->Inject(key);
    PumpSawQuit();
    // GetKeyState is negative while a key is down. Checking it here shows that the injected event
    // has taken effect before the idle message is sent, so a failed relay is not blamed on a key
    // that never arrived.
    ASSERT_EQ(GetKeyState(VK_F1) < 0, c.F1Down);
    // WM_ENTERIDLE carries the waiting dialog's handle in lParam, which is how the main window
    // knows where to send the command.
    SendMessage(w.HWindow, WM_ENTERIDLE, c.Source, MAKELPARAM(dialog.value, 0));
    if (c.Relayed) {
      ASSERT_EQ(Commands.size(), 1u);
      EXPECT_EQ(Commands[0].first, 998);
      EXPECT_EQ(Commands[0].second, 0);
    } else {
      EXPECT_TRUE(Commands.empty()) << "F1 " << c.F1Down << " source " << c.Source;
    }
  }
}

// Counts the pixels of the window's surface that are not black.
int LitPixels(const HeadlessBackend& host) {
  // The frame is presented first so that the host's pixels include what has been drawn so far.
  PresentFrame();
  int lit = 0;
  // Palette index 0 stands for black here, so pixels are judged by index and not by colour.
  for (std::uint8_t index : host.Indices()) lit += index != 0;
  return lit;
}

TEST_F(ShellTest, FramesDrawRingsAndPaintRedrawsThemAfterTheScreenIsCleared) {
  TRingsWindow& w = MakeWindow();
  PumpSawQuit();
  for (int step = 0; step < 60; ++step) w.IdleStep();
  const int drawn = LitPixels(*host_);
  EXPECT_GT(drawn, 100);
  // Cleared to black and repainted from the ring set.
  InvalidateRect(w.HWindow, nullptr, true);
  // UpdateWindow paints at once, and no idle step runs in between, so the pixels counted next come
  // from the repaint. Their number need not equal the first count, only show that rings are there
  // again.
  UpdateWindow(w.HWindow);
  EXPECT_GT(LitPixels(*host_), 100);
}

}  // namespace
