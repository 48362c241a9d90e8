// Which copies --each-monitor and --others black start, and with which words.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// The saver's copies: the first to end of itself ends the others (the user came back), a
// failing one ends them with its code, and a stop request ends them all with 0. Each copy
// here is a script that does what its monitor's name says, once the N copies that wait
// are ready: end with 0, fail with 3, or ask to stop (through a FIFO that is the stop
// descriptor); the waiting ones note that they were ended.
TEST(EachMonitorTest, TheSaversCopiesEndTogether) {
  char folder[] = "/tmp/quorbs-copies-XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  const std::string dir = folder, program = dir + "/copy", fifo = dir + "/stop";
  std::ofstream(program) << "#!/bin/sh\n"
                            "d=" << dir << "\n"
                            "wait_ended() { trap 'echo > \"$d/ended-$1\"; exit 0' TERM; echo > \"$d/ready-$1\";\n"
                            "  while :; do sleep 0.02; done; }\n"
                            "case \"$3\" in waits-*) wait_ended \"$3\" ;; esac\n"
                            "until [ \"$(ls \"$d\" | grep -c ^ready-)\" -ge \"${3#*-}\" ]; do sleep 0.01; done\n"
                            "case \"$3\" in\n"
                            "  back-*) exit 0 ;;\n"
                            "  fail-*) exit 3 ;;\n"
                            // Its ending is caught before it asks: the stop may come at once.
                            "  stop-*) trap 'echo > \"$d/ended-$3\"; exit 0' TERM; echo x > \"$d/stop\";\n"
                            "    while :; do sleep 0.02; done ;;\n"
                            "esac\n";
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int stopFd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(stopFd, 0);
  struct Case {
    const char* name;
    Words monitors;
    int code;
    int requests;
  };
  const Case cases[] = {
      {"the user came back", {"back-2", "waits-1", "waits-2"}, 0, 0},
      {"a copy failed", {"waits-1", "fail-1"}, 3, 0},
      {"asked to stop", {"waits-1", "stop-1"}, 0, 1},
  };
  for (const Case& c : cases) {
    std::vector<TMonitorCopy> copies;
    for (const std::string& m : c.monitors) copies.push_back({m, false, {}});
    int requests = 0;
    TCopyEnding ending{stopFd, [&] {
                         char x[8];
                         while (read(stopFd, x, sizeof x) > 0) {
                         }
                         return ++requests == 1;
                       }};
    EXPECT_EQ(RunCopies(program.c_str(), {"--saver"}, copies, false, nullptr, &ending), c.code) << c.name;
    EXPECT_EQ(requests, c.requests) << c.name;
    for (const std::string& m : c.monitors) {
      if (!m.starts_with("waits") && !m.starts_with("stop")) continue;
      EXPECT_TRUE(std::filesystem::exists(dir + "/ended-" + m)) << c.name << ": " << m << " was not ended";
    }
    for (const auto& f : std::filesystem::directory_iterator(dir))
      if (f.path().filename().string().starts_with("ended-") || f.path().filename().string().starts_with("ready-"))
        std::filesystem::remove(f.path());
  }
  close(stopFd);
  std::filesystem::remove_all(dir);
}

}  // namespace
