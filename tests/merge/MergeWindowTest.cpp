// The merge window driven through its controls in a headless window system: files are
// chosen in the real file dialog (name typed, Enter), items clicked, buttons pressed.
#include "tests/merge/MergeWindowFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>

#include "platform/win/Icon.h"
#include "platform/win/WindowClass.h"
#include "tests/support/SettingsFiles.h"

// POSIX leaves it to the program to declare this; the last test passes it to posix_spawn.
extern char** environ;

namespace {

using namespace merge_test;
using namespace settings_test;

// The two files differ in length and name prefix, so a list's contents alone show which file it
// was filled from.
class MergeWindow : public MergeWindowTest {
 protected:
  void SetUp() override {
    MergeWindowTest::SetUp();
    dir.Write("src.sav", MakeFile(6, NumberedNames("src ", 6)));
    dir.Write("dst.sav", MakeFile(8, NumberedNames("dst ", 8)));
  }
  // Clicks Copy; the message box that comes up, if any, is read and closed.
  std::vector<std::string> CopyExpectingBox() {
    // The vector stays empty when no box came up, so callers check its size before indexing it.
    std::vector<std::string> box;
    Click(IdCopySetting, {ReadMessageBox(&box)});
    return box;
  }
};

TEST_F(MergeWindow, StartsEmptyInItsOwnHostWindow) {
  EXPECT_EQ(host_->Mode(), HostMode::Window);
  EXPECT_EQ(host_->Title(), "Orvo Merge V1.0");
  ASSERT_TRUE(host_->Icon().has_value());
  EXPECT_EQ(host_->Icon()->width, 32);
  char cls[32] = {};
  GetClassName(window->HWindow, cls, sizeof cls);
  EXPECT_STREQ(cls, "dlg_merge");
  // The window class must carry the very icon handle that LoadIcon returns for the resource, not
  // just one that looks the same.
  EXPECT_EQ(GetClassWord(window->HWindow, GCW_HICON), LoadIcon(ProgramInstance(), "Orvo_icon").value);
  EXPECT_TRUE(ListTexts(IdSourceList).empty());
  EXPECT_TRUE(ListTexts(IdDestList).empty());
  EXPECT_EQ(TextOf(IdSourceLabel), "No input file selected");
  EXPECT_EQ(TextOf(IdDestLabel), "No output file selected");
}

// The files are a 4-byte head followed by records of 330 bytes, with the record count in the word
// at 0. A copy must append one record, raise the count, and leave every earlier record and the
// head's second word as they were.
TEST_F(MergeWindow, CopiesEntryThreeIntoADestinationOfEight) {
  const std::vector<std::uint8_t> source = dir.Read("src.sav");
  const std::vector<std::uint8_t> before = dir.Read("dst.sav");
  Choose(IdSelectSource, "src.sav");
  Choose(IdSelectDestination, "dst.sav");
  EXPECT_EQ(ListTexts(IdSourceList), NumberedNames("src ", 6));
  EXPECT_EQ(ListTexts(IdDestList), NumberedNames("dst ", 8));
  EXPECT_TRUE(LabelNames(IdSourceLabel, dir / "src.sav"));
  EXPECT_TRUE(LabelNames(IdDestLabel, dir / "dst.sav"));
  ClickItem(IdSourceList, 3);
  ASSERT_EQ(Selected(IdSourceList), 3);
  Click(IdCopySetting);

  std::vector<std::uint8_t> after = dir.Read("dst.sav");
  // The old size was 4 + 8 * 330 = 2644 bytes and the new one is 2974. This has to be an assertion
  // that stops the test, because the comparisons below index into the grown file.
  ASSERT_EQ(after.size(), 4u + 9 * 330);
  EXPECT_EQ(WordAt(after, 0), 9);
  EXPECT_EQ(WordAt(after, 2), WordAt(before, 2));
  EXPECT_TRUE(std::equal(before.begin() + 4, before.end(), after.begin() + 4));
  // The new record starts at 2644, where the old file ended. Source entry 3 starts at 4 + 3 * 330
  // = 994. The comparison is as long as the tail of the destination, 330 bytes, so the source
  // records after entry 3 play no part.
  EXPECT_TRUE(std::equal(after.begin() + 2644, after.end(), source.begin() + 994));
  std::vector<std::string> right = NumberedNames("dst ", 8);
  right.push_back("src 3");
  EXPECT_EQ(ListTexts(IdDestList), right);
  // The selection on the right moves to the appended entry, index 8 of nine, while the left keeps
  // its own.
  EXPECT_EQ(Selected(IdDestList), 8);
  EXPECT_EQ(Selected(IdSourceList), 3);
  EXPECT_EQ(ListTexts(IdSourceList), NumberedNames("src ", 6));
}

// Focus and pointer are put on different lists, so the test fails if the wheel goes to the focused
// one.
TEST_F(MergeWindow, TheWheelScrollsTheListUnderThePointer) {
  dir.Write("long.sav", MakeFile(40, NumberedNames("n", 40)));
  Choose(IdSelectSource, "long.sav");
  Choose(IdSelectDestination, "long.sav");
  ClickItem(IdDestList, 0);  // the focus on the right
  auto top = [this](int id) { return static_cast<int>(SendMessage(Item(id), LB_GETTOPINDEX, 0, 0)); };
  HostEvent wheel{HostEvent::Kind::Wheel};
  POINT p = CentreOf(Item(IdSourceList));
  wheel.x = p.x;
  wheel.y = p.y;
  // Two notches towards the user move the top from 0 to 6, that is three lines a notch.
  wheel.wheel = -2 * WHEEL_DELTA;
  host_->Inject(wheel);
  Pump();
  EXPECT_EQ(top(IdSourceList), 6);
  EXPECT_EQ(top(IdDestList), 0);
  EXPECT_EQ(Selected(IdDestList), 0);
}

// The left list shows the file as it was when chosen and is not read again after a copy. The
// second copy must still find entry 0 and add to the seven records now on disk, giving eight.
TEST_F(MergeWindow, SameFileOnBothSidesGrowsTheRightListOnly) {
  Choose(IdSelectSource, "src.sav");
  Choose(IdSelectDestination, "src.sav");
  for (int copies = 1; copies <= 2; ++copies) {
    ClickItem(IdSourceList, 0);
    Click(IdCopySetting);
    EXPECT_EQ(ListTexts(IdDestList).size(), 6u + copies);
    EXPECT_EQ(Selected(IdDestList), 5 + copies);
  }
  EXPECT_EQ(ListTexts(IdSourceList), NumberedNames("src ", 6));
  EXPECT_EQ(WordAt(dir.Read("src.sav"), 0), 8);
}

// The cases share one window and run in order: what one chooses or clicks is still there for the
// next. The first two need no destination to have been chosen yet, so they must stay ahead of the
// others. The first also shows that the destination is checked before the selection, since both
// are lacking and only the file is named.
TEST_F(MergeWindow, CopyWithoutAUsableDestinationOrASelection) {
  dir.Write("empty.sav", MakeFile(0, {}));
  struct Case {
    const char* what;
    const char* dest;  // chosen as destination, or null
    // A -1 only leaves out the click; it does not clear a selection by itself.
    int select;        // item clicked on the left, or -1
    const char* text;
  } cases[] = {
      {"nothing chosen", nullptr, -1, "Invalid output file"},
      {"no destination, an item selected", nullptr, 2, "Invalid output file"},
      {"empty destination", "empty.sav", 2, "Invalid output file"},
      {"no selection", "dst.sav", -1, "You haven't selected a setting to copy"},
  };
  Choose(IdSelectSource, "src.sav");
  for (const Case& c : cases) {
    if (c.dest) {
      std::vector<std::string> ignored;
      std::deque<Step> script{ChooseInDialog(c.dest)};
      // Choosing this file brings up a box of its own, which has to be closed before Copy can be
      // clicked.
      if (std::strcmp(c.dest, "empty.sav") == 0) script.push_back(ReadMessageBox(&ignored));  // "holds no settings"
      Click(IdSelectDestination, script);
    }
    if (c.select >= 0) ClickItem(IdSourceList, c.select);
    std::vector<std::string> box = CopyExpectingBox();
    // The first text read is the box's title, the message comes somewhere after it; fewer than two
    // would make box[0] unusable or the search pointless.
    ASSERT_GE(box.size(), 2u) << c.what;
    EXPECT_EQ(box[0], "Error") << c.what;
    EXPECT_NE(std::find(box.begin(), box.end(), c.text), box.end()) << c.what;
  }
  // None of the refused copies may have written to the destination that was chosen last.
  EXPECT_EQ(dir.Read("dst.sav").size(), 4u + 8 * 330);
}

TEST_F(MergeWindow, CancellingTheFileDialogChangesNothing) {
  Choose(IdSelectSource, "src.sav");
  ClickItem(IdSourceList, 1);
  const std::string label = TextOf(IdSourceLabel);
  // Both buttons are tried because a cancelled dialog must keep the side it belongs to and the
  // other side alike.
  for (int button : {IdSelectSource, IdSelectDestination}) {
    Click(button, {ChooseInDialog(nullptr)});
    EXPECT_EQ(ListTexts(IdSourceList), NumberedNames("src ", 6));
    EXPECT_EQ(Selected(IdSourceList), 1);
    EXPECT_TRUE(ListTexts(IdDestList).empty());
    EXPECT_EQ(TextOf(IdSourceLabel), label);
    EXPECT_EQ(TextOf(IdDestLabel), "No output file selected");
  }
}

TEST_F(MergeWindow, DamagedAndUnreadableFilesAreReported) {
  std::vector<std::uint8_t> cut = MakeFile(4, NumberedNames("n", 4));
  // Four records make 1324 bytes; at 1314 the last one is 10 bytes short, so n3 is dropped and the
  // three whole records are still listed.
  cut.resize(cut.size() - 10);
  dir.Write("cut.sav", cut);
  dir.Write("text.sav", std::string("Just some words, no settings here at all.\n"));
  struct Case {
    const char* file;
    std::vector<std::string> names;  // shown on the left afterwards
    // A file that was opened is named even if nothing in it could be used. One that could not be
    // opened leaves the former name standing, although the list is emptied.
    bool labelled;                   // the label names the file afterwards
  } cases[] = {
      {"cut.sav", {"n0", "n1", "n2"}, true},
      {"text.sav", {}, true},
      {"locked.sav", {}, false},  // cannot be opened (but root opens anything)
  };
  dir.Write("locked.sav", MakeFile(2, {"a", "b"}));
  // The permissions go only after the file is written, as writing it needs them.
  std::filesystem::permissions(dir / "locked.sav", std::filesystem::perms::none);
  for (const Case& c : cases) {
    if (std::strcmp(c.file, "locked.sav") == 0 && geteuid() == 0) continue;
    // Each round starts from a good file, so an emptied list or a kept label is the work of this
    // case and not left over from the one before.
    Choose(IdSelectSource, "src.sav");
    std::vector<std::string> box;
    Click(IdSelectSource, {ChooseInDialog(c.file), ReadMessageBox(&box)});
    ASSERT_GE(box.size(), 2u) << c.file;
    EXPECT_EQ(box[0], "Error") << c.file;
    EXPECT_EQ(ListTexts(IdSourceList), c.names) << c.file;
    EXPECT_TRUE(LabelNames(IdSourceLabel, c.labelled ? dir / c.file : dir / "src.sav")) << c.file;
  }
}

TEST_F(MergeWindow, OkEndsTheTool) {
  // The handle is kept because the window is gone by the time it is checked.
  HWND hwnd = window->HWindow;
  // The events only wait in the host here; Run takes them from there and returns once the click on
  // OK has closed the window.
  for (const HostEvent& e : ClickAt(CentreOf(Item(IDOK)))) host_->Inject(e);
  EXPECT_EQ(app->Run(), 0);
  EXPECT_FALSE(IsWindow(hwnd));
}

// This process plays the first instance, so it must go on handling messages while the real program
// runs as the second.
TEST_F(MergeWindow, ASecondStartRaisesTheFirstAndEnds) {
  const std::string tool = std::string(QUORBS_BINARY_DIR) + "/bin/o_merge";
  ASSERT_EQ(access(tool.c_str(), X_OK), 0) << tool;
  // The child is given this process's environment, so the variable must be set before the spawn.
  setenv("QUORBS_BACKEND", "headless", 1);
  char* argv[] = {const_cast<char*>(tool.c_str()), nullptr};
  pid_t pid = 0;
  // What the second instance says goes to a file, to be read rather than shown.
  const std::string said = (dir.Path() / "second.err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ASSERT_EQ(spawned, 0);
  unsetenv("QUORBS_BACKEND");
  int status = 0;
  // The limit is at least ten seconds, 5000 rounds of 2 ms. A blocking wait would hang, since the
  // second instance needs an answer from this thread.
  for (int i = 0; i < 5000 && waitpid(pid, &status, WNOHANG) == 0; ++i) {
    Pump();  // serves the second instance's request
    usleep(2000);
  }
  // If the loop saw the child end, it was collected there: this call then returns -1 and leaves
  // status alone. Only 0 means it is still running, and then it is killed and collected so that no
  // process outlives the test.
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the second instance did not end";
  }
  // The exit code means something only after a normal exit, not after a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::vector<std::uint8_t> told = dir.Read("second.err");
  EXPECT_EQ(std::string(told.begin(), told.end()), "o_merge is already running on this display; it has been raised\n");
  Pump();
  EXPECT_GE(host_->Raises(), 1);
}

}  // namespace
