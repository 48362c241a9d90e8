// Which single-instance class a run answers to: only a run that shows the program to the
// user may be found (and raised) by a later start; a saver and a recording keep classes
// of their own, so a start beside them is not turned away as "already running".
#include <gtest/gtest.h>

#include <string>

#include "shell/RingsWindow.h"
#include "shell/ShellOptions.h"

TEST(InstanceClass, OnlyARunShownToTheUserAnswersToTheProgramsClass) {
  struct Case {
    bool saver, recording;
    const char* monitor;
    std::string expected;
  };
  const Case cases[] = {
      {false, false, "", RingsClassName},
      {false, false, "HEADLESS-2", std::string(RingsClassName) + " on HEADLESS-2"},
      {true, false, "", RingsSaverClassName},
      {true, false, "HEADLESS-2", RingsSaverClassName},
      {false, true, "", RingsRecordingClassName},
      {false, true, "1", RingsRecordingClassName},
  };
  for (const Case& c : cases) {
    ShellOptions = TShellOptions{};
    ShellOptions.SaverMode = c.saver;
    ShellOptions.Recording = c.recording;
    ShellOptions.Monitor = c.monitor;
    EXPECT_EQ(RingsInstanceClass(), c.expected) << "saver " << c.saver << ", recording " << c.recording
                                                << ", monitor '" << c.monitor << "'";
  }
  ShellOptions = TShellOptions{};
}
