// The merge tool's file dialog object on the real file-open dialog: what it shows, its
// result codes, and the path it hands back.
#include "merge/FileOpenDialog.h"

#include "platform/commdlg/CommDlg.h"
#include "tests/merge/MergeWindowFixture.h"
#include "tests/support/SettingsFiles.h"

namespace {

using namespace merge_test;

// A choice gives 4097 plus the filter index, so index 1 gives 4098. Without a choice the index is
// ignored: no error gives 2, and an error gives its code negated. The sign keeps
// CDERR_INITIALIZATION, which is -2, apart from a cancelled dialog's 2.
TEST(FileDialogResult, ChosenCancelledFailed) {
  struct Case {
    bool chosen;
    std::uint32_t filterIndex, error;
    int result;
  } cases[] = {
      {true, 0, 0, 4097},
      {true, 1, 0, 4098},
      {true, 2, 0, 4099},
      {false, 1, 0, 2},
      {false, 1, FNERR_BUFFERTOOSMALL, -0x3003},
      {false, 0, CDERR_INITIALIZATION, -2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileDialogResult(c.chosen, c.filterIndex, c.error), c.result) << c.chosen << " " << c.error;
}

TEST(FileDialogFilter, TwoTypesBothOfSaveFiles) {
  // The filter has zeros inside, so both sides carry a length instead of stopping at the first
  // one. The parts take 18 + 6 + 19 + 6 bytes with their zeros, and one more zero ends the list:
  // 50.
  const std::string_view filter(MergeFilter, sizeof MergeFilter);
  EXPECT_EQ(filter, std::string_view("Quorbits SAV file\0*.sav\0The are no more   \0*.sav\0\0", 50));
}

class MergeFileDialog : public MergeWindowTest {
 protected:
  void SetUp() override {
    MergeWindowTest::SetUp();
    dir.Write("src.sav", settings_test::MakeFile(2, {"a", "b"}));
  }
  // Runs the dialog with a name buffer of size bytes while the script plays.
  int Run(std::size_t size, std::deque<Step> script, std::string* path = nullptr, int* filterIndex = nullptr) {
    // The script has to be in place before Execute, which returns only once the dialog is closed;
    // the steps act on the dialog meanwhile.
    host_->Steps = std::move(script);
    // The zero-filled buffer makes the path read back as empty when the dialog hands none over. It
    // must outlive the dialog object, which is given a pointer into it.
    std::vector<char> name(size, '\0');
    int index = 0;
    TFileOpenDialog dialog(window, OFN_FILEMUSTEXIST, name.data(), name.size(), MergeFilter, index);
    int result = dialog.Execute();
    // A failure is kept in Status as well as returned.
    if (result < 0) {
      EXPECT_EQ(dialog.Status, result);
    }
    if (path) *path = name.data();
    if (filterIndex) *filterIndex = index;
    return result;
  }
};

TEST_F(MergeFileDialog, ShowsItsTitleAndTheTwoFileTypes) {
  std::vector<std::string> types;
  std::string title, shownFolder;
  RECT placed{};
  // The first step reads the dialog while it is open, and Escape then closes it, hence the result
  // 2. The lambda holds references to the locals above, which stay alive until Run returns.
  Step look{[&] {
              HWND d = GetActiveWindow();
              GetWindowRect(d, &placed);
              title = TextsOf(d)[0];
              shownFolder = TextsOf(GetDlgItem(d, stc1))[0];
              HWND combo = GetDlgItem(d, cmb1);
              int n = static_cast<int>(SendMessage(combo, CB_GETCOUNT, 0, 0));
              for (int i = 0; i < n; ++i) {
                // CB_GETLBTEXTLEN does not count the closing zero that CB_GETLBTEXT writes, so the
                // buffer gets one more byte, and the resize to the returned length drops it again.
                std::string s(
                    static_cast<std::size_t>(SendMessage(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, '\0');
                s.resize(static_cast<std::size_t>(
                    SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), PtrParam(s.data()))));
                types.push_back(s);
              }
            },
            Key(VK_ESCAPE)};
  EXPECT_EQ(Run(MergeNameBufferSize, {look}), 2);
  EXPECT_EQ(title, "File Open");
  // Over the tool's window, caption and all on the screen (the host window).
  RECT owner;
  GetWindowRect(window->HWindow, &owner);
  EXPECT_GE(placed.top, 0);
  EXPECT_GE(placed.left, 0);
  EXPECT_LE(placed.right, host_->ScreenWidth());
  // Halving whole pixels can shift either centre, so a difference of one is allowed.
  EXPECT_NEAR((placed.left + placed.right) / 2, (owner.left + owner.right) / 2, 1);
  EXPECT_EQ(types, (std::vector<std::string>{"Quorbits SAV file", "The are no more   "}));
  EXPECT_EQ(std::filesystem::path(shownFolder), dir.Path());  // starts in the current folder
}

TEST_F(MergeFileDialog, ResultCodesAndThePathHandedBack) {
  std::string path;
  int index = -1;
  EXPECT_EQ(Run(MergeNameBufferSize, {ChooseInDialog("src.sav")}, &path, &index), 4098);
  EXPECT_EQ(path, dir / "src.sav");
  // Filter indices count from 1, so the first type gives 4097 + 1 = 4098 above.
  EXPECT_EQ(index, 1);

  EXPECT_EQ(Run(MergeNameBufferSize, {ChooseInDialog(nullptr)}, &path), 2);
  EXPECT_EQ(path, "");

  // A buffer too small for the path: refused with a message, and a failure, not a choice.
  std::vector<std::string> box;
  // Eight bytes would just hold "src.sav" and its zero, but the full path with its folder does not
  // fit. The second step deals with the message that follows the choice.
  EXPECT_EQ(Run(8, {ChooseInDialog("src.sav"), ReadMessageBox(&box)}, &path), -static_cast<int>(FNERR_BUFFERTOOSMALL));
  EXPECT_FALSE(box.empty());
  EXPECT_EQ(path, "");
}

TEST_F(MergeFileDialog, PathsLongerThanEightyCharactersLoadWhole) {
  std::filesystem::path deep = dir.Path() / std::string(60, 'd') / std::string(40, 'e');
  std::filesystem::create_directories(deep);
  const std::string path = (deep / "far away settings.sav").string();
  ASSERT_GT(path.size(), 80u);
  dir.Write((deep / "far away settings.sav").lexically_relative(dir.Path()).string(),
            settings_test::MakeFile(3, {"x", "y", "z"}));
  Choose(IdSelectSource, path);
  EXPECT_EQ(ListTexts(IdSourceList), (std::vector<std::string>{"x", "y", "z"}));
  // The label shows the name and as much of the folders before it as fits.
  EXPECT_TRUE(LabelNames(IdSourceLabel, path));
  EXPECT_EQ(TextOf(IdSourceLabel).rfind("...", 0), 0u);
  EXPECT_EQ(window->Files.Path(MergeSource), path);
}

}  // namespace
