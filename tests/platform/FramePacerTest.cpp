// When a host may present: only while what it shows is seen, and no more often than a cap.
#include <gtest/gtest.h>

#include "platform/backend/FramePacer.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/platform/SceneFixture.h"

namespace {

using namespace std::chrono_literals;
const FramePacer::Clock::time_point T0{10s};

TEST(FramePacerTest, NothingIsPresentedWhileUnseenAndTheWaitHasNoEnd) {
  FramePacer p;
  EXPECT_TRUE(p.MayPresent(T0));
  p.SetShown(false);
  EXPECT_FALSE(p.MayPresent(T0 + 1h));
  EXPECT_EQ(p.WaitMs(T0), -1);
  p.SetShown(true);
  EXPECT_TRUE(p.MayPresent(T0));
  EXPECT_EQ(p.WaitMs(T0), 0);
}

TEST(FramePacerTest, ACapSpacesThePresentsAndALateFrameBanksNoTime) {
  FramePacer p;
  p.SetMaxFps(30);  // 33.333 ms
  p.Presented(T0);
  EXPECT_FALSE(p.MayPresent(T0 + 33ms));
  EXPECT_EQ(p.WaitMs(T0 + 10ms), 24);
  EXPECT_TRUE(p.MayPresent(T0 + 34ms));
  p.Presented(T0 + 500ms);  // late: the next is due a period after this one, not at once
  EXPECT_FALSE(p.MayPresent(T0 + 510ms));
  EXPECT_TRUE(p.MayPresent(T0 + 534ms));
  p.SetMaxFps(0);
  p.Presented(T0 + 600ms);
  EXPECT_TRUE(p.MayPresent(T0 + 600ms));
}

TEST(FramePacerTest, TheDisplaylessHostPresentsNothingWhileHiddenAndCatchesUpWhenSeen) {
  Layers l;
  HeadlessBackend host;
  ASSERT_TRUE(host.Frame(l.scene));
  host.SetShown(false);
  Fill(l.window, RECT{10, 10, 30, 30}, 42);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(host.Frame(l.scene));
  EXPECT_EQ(host.Presents(), 1);
  EXPECT_NE(host.IndexAt(15, 15), 42);
  host.SetShown(true);
  EXPECT_TRUE(host.Frame(l.scene));  // what changed meanwhile is shown at once
  EXPECT_EQ(host.IndexAt(15, 15), 42);
  EXPECT_EQ(host.Presents(), 2);
}

}  // namespace
