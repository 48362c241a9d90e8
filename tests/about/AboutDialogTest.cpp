// The about box on screen: frames drawn into the picture control on WM_TIMER, the
// frame-rate readout, the speed bars, and the release of what it made.
#include <gtest/gtest.h>

#include <memory>

#include "about/AboutDialog.h"
#include "about/AboutPicture.h"
#include "about/IntervalTimer.h"
#include "engine/FixedMath.h"
#include "platform/gdi/GdiState.h"
#include "tests/support/DialogScript.h"
#include "tests/support/ScopedScale.h"

namespace {

std::int64_t ClockNow = 0;
std::int64_t ClockStep = 47619;  // ticks of 0.84 us: 25 frames a second
std::int64_t StepClock() { return ClockNow += ClockStep; }

class AboutDialogTest : public ScriptedDialogTest {
 protected:
  void SetUp() override {
    ScriptedDialogTest::SetUp();
    if (!CosineTable) {
      BuildTables();
      builtTables_ = true;
    }
    savedPicture_ = AboutPicture;
    AboutPicture.fill(1);
    savedEntry_ = TimerEntry;
    TimerEntry = &StepClock;
    ClockStep = 47619;
  }
  void TearDown() override {
    TimerEntry = savedEntry_;
    AboutPicture = savedPicture_;
    if (builtTables_) FreeTables();
    ScriptedDialogTest::TearDown();
  }

  // Runs the about box; `Box` points at it while it runs.
  int Run() {
    auto dialog = std::make_unique<TAboutDialog>(nullptr, "dlg_about", 235);  // 236 colours
    Box = dialog.get();
    return Application->ExecDialog(std::move(dialog));
  }
  static void Tick() { SendMessage(DialogScript::Top(), WM_TIMER, 0, 0); }

  // Pixels of the picture control on the screen that are not index 0.
  int LitPixels() {
    RECT r;
    GetWindowRect(DialogScript::Item(IdAboutPicture), &r);
    int lit = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) lit += Script().IndexAt(x, y) != 0;
    return lit;
  }

  TAboutDialog* Box = nullptr;

 private:
  bool builtTables_ = false;
  std::array<std::uint8_t, AboutPictureSize> savedPicture_{};
  TimerService savedEntry_ = nullptr;
};

TEST_F(AboutDialogTest, DrawsAFramePerTickOnceThePictureIsVisible) {
  Script()
      .Then([&] {
        EXPECT_EQ(ItemText(IdAboutTitle), "Quorbits from Far-Away : Version 4.4");
        EXPECT_EQ(ItemText(IdAboutRate), "00.00");
        Tick();  // finds the picture visible: nothing drawn yet
      })
      .Then([&] {
        EXPECT_TRUE(Box->Started);
        EXPECT_EQ(LitPixels(), 0);
        EXPECT_EQ(Box->Animation.State.FrameCount, 0);
        Tick();
      })
      .Then([&] {
        EXPECT_EQ(Box->Animation.State.FrameCount, 1);
        EXPECT_GT(LitPixels(), 500);
        Script().Click(IDOK);
      });
  EXPECT_EQ(Run(), IDOK);
}

// At a UI scale of 2 the dialog is twice as large, and so is the frame: every frame pixel
// shows as a 2 x 2 block, and the frame covers its picture area as at scale 1.
TEST_F(AboutDialogTest, TheFrameGrowsWithTheUiScale) {
  ScopedScale scale(2);
  Script().Then([&] { Tick(); }).Then([&] { Tick(); }).Then([&] {
    EXPECT_EQ(Box->FrameScale, 2);
    RECT r;
    GetClientRect(DialogScript::Item(IdAboutPicture), &r);
    EXPECT_LE(r.Width(), 2 * FrameWidth);
    EXPECT_GT(r.Width(), FrameWidth + 40);  // the area grew with the dialog
    GetWindowRect(DialogScript::Item(IdAboutPicture), &r);
    const std::uint8_t* frame = Box->Animation.Frame();
    int mismatches = 0, compared = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const int fx = (x - r.left - Box->FrameX) / 2, fy = (y - r.top - Box->FrameY) / 2;
        ++compared;
        mismatches += Script().IndexAt(x, y) != frame[fy * FrameWidth + fx];
      }
    EXPECT_EQ(mismatches, 0) << "of " << compared;
    EXPECT_GT(LitPixels(), 2000);
    Script().Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(AboutDialogTest, AnEmptyPictureLeavesTheFrameBlack) {
  AboutPicture.fill(0);
  Script().Then([&] { Tick(); }).Then([&] { Tick(); }).Then([&] { Tick(); }).Then([&] {
    EXPECT_EQ(Box->Animation.State.FrameCount, 2);
    EXPECT_EQ(LitPixels(), 0);
    Script().Click(IDOK);
  });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(AboutDialogTest, ReadoutChangesEveryFourthFrameWhenTheRateMoves) {
  struct Case {
    std::int64_t step;     // clock ticks per frame from this frame on
    const char* expected;  // the readout after the frame
  };
  const Case frames[] = {
      {47619, "00.00"},  {47619, "00.00"},  {47619, "00.00"},  {47619, " 25.0"},  // frame 4: first text
      {47571, " 25.0"},  {47571, " 25.0"},  {47571, " 25.0"},  {47571, " 25.0"},  // 25.03: too small a move
      {137741, " 25.0"}, {137741, " 25.0"}, {137741, " 25.0"}, {137741, "  8.6"},
  };
  Script().Then([&] { Tick(); });  // the tick that finds the picture visible
  int frame = 0;
  for (const Case& c : frames) {
    Script().Then([&, c] {
      ClockStep = c.step;
      Tick();
      ++frame;
      EXPECT_EQ(ItemText(IdAboutRate), c.expected) << "after frame " << frame;
    });
  }
  Script().Then([&] { Script().Click(IDOK); });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(AboutDialogTest, SpeedBarsSetTheirRates) {
  struct Case {
    int id;
    int downClicks, upClicks;
    std::uint16_t TAnimationState::*rate;
    int expected;
  };
  const Case cases[] = {
      {IdSpinBar, 25, 0, &TAnimationState::SpinRate, 160},  // to its maximum 20, x 8
      {IdWobbleBar, 12, 0, &TAnimationState::WobbleRate, 40},
      {IdBreathBar, 0, 3, &TAnimationState::BreathRate, 7},
      {IdScrollBar, 0, 4, &TAnimationState::ScrollRate, 0},  // stopped
  };
  for (const Case& c : cases) {
    Script().Then([&, c] {
      RECT r;
      GetWindowRect(DialogScript::Item(c.id), &r);
      const int x = (r.left + r.right) / 2;
      for (int i = 0; i < c.downClicks; ++i) Script().ClickAt(x, r.bottom - 2);
      for (int i = 0; i < c.upClicks; ++i) Script().ClickAt(x, r.top + 1);
    });
    Script().Then([&, c] { EXPECT_EQ(Box->Animation.State.*c.rate, c.expected) << "bar " << c.id; });
  }
  Script().Then([&] { Script().Click(IDOK); });
  EXPECT_EQ(Run(), IDOK);
}

TEST_F(AboutDialogTest, ClosingReleasesEverythingItMade) {
  for (int ticks : {0, 1, 5}) {
    const std::size_t bitmaps = Gdi().Bitmaps.Count();
    const std::size_t dcs = Gdi().Dcs.Count();
    Script().Then([&, ticks] {
      for (int i = 0; i < ticks; ++i) Tick();
      Script().Click(IDOK);
    });
    EXPECT_EQ(Run(), IDOK);
    EXPECT_EQ(Gdi().Bitmaps.Count(), bitmaps) << ticks << " ticks";
    EXPECT_EQ(Gdi().Dcs.Count(), dcs) << ticks << " ticks";
  }
}

}  // namespace
