// Which copies --each-monitor and --others black start, and with which words.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "shell/EachMonitor.h"

namespace {

using Words = std::vector<std::string>;
const Words Outputs{"HEADLESS-1", "HEADLESS-2", "DP-1"};

TEST(EachMonitorTest, EveryMonitorIsDrawnOnOrOnlyTheChosenOneWithTheOthersBlank) {
  std::string error;
  EXPECT_EQ(PlanCopies(Outputs, true, "", error),
            (std::vector<TMonitorCopy>{{"HEADLESS-1", false}, {"HEADLESS-2", false}, {"DP-1", false}}));
  const std::vector<TMonitorCopy> second{{"HEADLESS-1", true}, {"HEADLESS-2", false}, {"DP-1", true}};
  EXPECT_EQ(PlanCopies(Outputs, false, "HEADLESS-2", error), second);
  EXPECT_EQ(PlanCopies(Outputs, false, "1", error), second);  // a number counts in the list
  EXPECT_EQ(PlanCopies({"0", "1"}, false, "0", error), (std::vector<TMonitorCopy>{{"0", false}, {"1", true}}));
}

TEST(EachMonitorTest, AMonitorThatIsNotThereOrNoneAtAllIsAnError) {
  for (const char* chosen : {"3", "DP-2", "headless-1"}) {
    std::string error;
    EXPECT_TRUE(PlanCopies(Outputs, false, chosen, error).empty()) << chosen;
    EXPECT_NE(error.find("HEADLESS-1, HEADLESS-2, DP-1"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(PlanCopies({}, true, "", error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(EachMonitorTest, ACopyGetsTheSameWordsWithItsMonitorLastAndNoneOfTheCopyingOnes) {
  const Words args{"--each-monitor", "--monitor", "0", "--preset", "Spiral", "--others", "black", "--others=black",
                   "--background"};
  EXPECT_EQ(CopyArguments(args, {"DP-1", false}),
            (Words{"--monitor", "0", "--preset", "Spiral", "--background", "--monitor", "DP-1"}));
  EXPECT_EQ(CopyArguments({"-each-monitor", "--fps"}, {"1", true}), (Words{"--fps", "--monitor", "1", "--blank"}));
  // A copy's own seed, so that copies started at once do not share the clock's start.
  EXPECT_EQ(CopyArguments({"-root", "--each-monitor"}, {"0", false, 42}),
            (Words{"-root", "--monitor", "0", "--seed", "42"}));
}

// A copy is told which process started it: it goes on while that one runs, and ends with 0
// at once when the starter is already gone; a word that is not a process id is ignored.
// Each case runs in a child of the test, whose starter is the test.
TEST(EachMonitorTest, ACopyEndsAtOnceWhenItsStarterIsGoneAndGoesOnWhileItRuns) {
  struct Case {
    const char* name;
    std::string value;  // the environment word's value; empty: the test's own id
    int code;           // the child's exit code: 0 ended by the check, 7 went on
  };
  const Case cases[] = {
      {"the starter runs", "", 7},
      {"another process started it", std::to_string(getpid() + 100000), 0},
      {"not a number", "12x", 7},
      {"no process", "0", 7},
  };
  for (const Case& c : cases) {
    const std::string value = c.value.empty() ? std::to_string(getpid()) : c.value;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setenv(CopyOfVariable, value.c_str(), 1);
      EndWithTheStarterIfACopy();
      _exit(std::getenv(CopyOfVariable) ? 8 : 7);  // the word is not handed on
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), c.code) << c.name;
  }
}

}  // namespace
