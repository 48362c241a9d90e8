// The file-open dialog driven through its controls: filter entries, starting folder,
// names, patterns and folders typed or clicked, cancel against failure, and the checks.
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/commdlg/CommDlg.h"
#include "platform/Keys.h"
#include "platform/controls/DialogUnits.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/Paint.h"
#include "tests/commdlg/CommDlgFixture.h"
#include "tests/support/TempFolder.h"

namespace {

// Each label and each pattern ends in a NUL. The literal's own closing NUL follows the last one
// written here, so the list ends in the empty string that a filter needs. Both entries have the
// same pattern: choosing the other one changes the filter index but not the files listed.
const char SavFilter[] = "Quorbits SAV file\0*.sav\0The are no more   \0*.sav\0";

// LB_GETTEXT is given no buffer size, so every row read here has to fit in 256 bytes with its NUL.
// A count of zero or a negative error count gives an empty vector.
std::vector<std::string> ListItems(HWND dialog, int id) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(i), PtrParam(text));
    items.push_back(text);
  }
  return items;
}

// The same walk as ListItems, but a combo box needs the CB_ messages. The same 256-byte limit
// holds.
std::vector<std::string> ComboItems(HWND dialog, int id) {
  std::vector<std::string> items;
  int count = static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = "";
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), PtrParam(text));
    items.push_back(text);
  }
  return items;
}

// The buffer starts empty, so a control without text reads as "". Longer texts are cut at 511
// characters.
std::string ItemText(HWND dialog, int id) {
  char text[512] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

// The text is set at once, but OK is posted: the dialog handles it after the script step has
// returned, so checks on its effect belong in the next step or after GetOpenFileName.
void Type(HWND dialog, const std::string& text) {
  SetDlgItemText(dialog, edt1, text.c_str());
  PostMessage(dialog, WM_COMMAND, IDOK, 0);
}

class FileOpenDialogTest : public CommDlgTest {
 protected:
  // b.sav is written before a.sav, so a list that reads a, b has been sorted. notes.txt is there
  // to be filtered out, and zeta to be listed as a folder and entered.
  void SetUp() override {
    CommDlgTest::SetUp();
    folder.Write("b.sav", "x");
    folder.Write("a.sav", "x");
    folder.Write("notes.txt", "x");
    std::filesystem::create_directory(folder.Path() / "zeta");
    folder.Write("zeta/inner.sav", "x");
    // The record holds plain pointers into the fixture (path, root) and copies nothing, so these
    // must stay alive and unchanged until GetOpenFileName returns.
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = SavFilter;
    ofn.lpstrFile = path;
    ofn.nMaxFile = sizeof path;
    ofn.lpstrInitialDir = root.c_str();
    // A message box sends WM_ENTERIDLE to its owner. For boxes opened by the dialog that is the
    // dialog, not the script's window, so the hook has to be enabled to read and dismiss them.
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_ENABLEHOOK;
    ofn.lpfnHook = BoxReadingHook;
  }

  TempFolder folder;
  // This must stay declared after folder: members are initialised in declaration order, and this
  // one reads folder.Path().
  std::string root = folder.Path().string();
  char path[80] = "";
  OPENFILENAME ofn;
};

TEST_F(FileOpenDialogTest, ShowsTheFilterEntriesAndStartsInTheInitialFolder) {
  script.Steps = {[&](HWND d) {
    EXPECT_EQ(ComboItems(d, cmb1), (std::vector<std::string>{"Quorbits SAV file", "The are no more   "}));
    std::vector<std::string> drives = ComboItems(d, cmb2);
    EXPECT_FALSE(drives.empty());
    // EXPECT_FALSE does not stop the step, and front() on an empty vector is undefined.
    if (!drives.empty()) {
      EXPECT_EQ(drives.front(), "/");
    }
    EXPECT_EQ(ItemText(d, stc1), root);
    EXPECT_EQ(ItemText(d, edt1), "*.sav");
    EXPECT_EQ(ListItems(d, lst1), (std::vector<std::string>{"a.sav", "b.sav"}));
    // ".." comes first, so "zeta" is row 1, the row that the double-click test selects.
    EXPECT_EQ(ListItems(d, lst2), (std::vector<std::string>{"..", "zeta"}));
    PostMessage(d, WM_COMMAND, IDCANCEL, 0);
  }};
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);  // cancelled, not failed
  EXPECT_GE(script.Idles, 1);             // the owner heard WM_ENTERIDLE
}

TEST_F(FileOpenDialogTest, StartsInTheCurrentFolderWithoutAnInitialOne) {
  std::string before = std::filesystem::current_path().string();
  std::filesystem::current_path(folder.Path() / "zeta");
  ofn.lpstrInitialDir = nullptr;
  script.Steps = {[&](HWND d) {
    EXPECT_EQ(ItemText(d, stc1), root + "/zeta");
    Type(d, "inner.sav");
  }};
  // The result is held back until the old current folder is restored. That folder belongs to the
  // whole process, and later tests would inherit it.
  bool chosen = GetOpenFileName(&ofn);
  std::filesystem::current_path(before);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(std::string(path), root + "/zeta/inner.sav");
}

TEST_F(FileOpenDialogTest, TypedNameGivesTheFullPathAndTheFilterIndex) {
  script.Steps = {[&](HWND d) {
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog has to read the selection itself. Combo
    // rows count from 0 and nFilterIndex from 1: row 1 comes back as 2.
    SendDlgItemMessage(d, cmb1, CB_SETCURSEL, 1, 0);
    Type(d, "b.sav");
  }};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path), root + "/b.sav");
  EXPECT_EQ(ofn.nFilterIndex, 2u);
  // nFileOffset counts characters from the start of the path to the name: with a root of 10
  // characters it would be 11, past the "/".
  EXPECT_EQ(std::string(path + ofn.nFileOffset), "b.sav");
}

// The name field opens with the pattern selected, as every edit the dialog manager
// focuses: a name typed at once replaces it, and Enter chooses that file.
TEST_F(FileOpenDialogTest, ANameTypedAtOnceReplacesThePatternAndEnterChoosesIt) {
  script.Steps = {[&](HWND d) {
    EXPECT_EQ(GetFocus(), GetDlgItem(d, edt1));
    EXPECT_EQ(ItemText(d, edt1), "*.sav");
    // The characters go in as host events with no target window, so they land in whichever control
    // has the focus. That makes the focus and the selected pattern part of what is tested.
    for (char c : std::string("b.sav")) {
      HostEvent e;
      e.kind = HostEvent::Kind::Char;
      e.ch = static_cast<std::uint8_t>(c);
      host_->Inject(e);
    }
    Inject(HostEvent::Kind::KeyDown, 0, 0, VK_RETURN);
    Inject(HostEvent::Kind::KeyUp, 0, 0, VK_RETURN);
  }};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path), root + "/b.sav");
}

TEST_F(FileOpenDialogTest, PatternsRelistAndDoubleClickedFoldersAreEntered) {
  // Two steps are needed because Type only posts OK: the relisted files can be checked no sooner
  // than the dialog's next idle.
  script.Steps = {
      [&](HWND d) { Type(d, "*.txt"); },
      [&](HWND d) {
        EXPECT_EQ(ListItems(d, lst1), (std::vector<std::string>{"notes.txt"}));
        EXPECT_EQ(ItemText(d, edt1), "*.txt");
        SendDlgItemMessage(d, cmb1, CB_SETCURSEL, 0, 0);
        // Setting the selection from code is silent, so the notification is sent by hand, with the
        // control's handle in the low word and the code in the high word. It has to bring back
        // *.sav even though entry 0 is chosen in place of a typed pattern.
        SendMessage(d, WM_COMMAND, cmb1, MAKELPARAM(GetDlgItem(d, cmb1).value, CBN_SELCHANGE));
        EXPECT_EQ(ListItems(d, lst1), (std::vector<std::string>{"a.sav", "b.sav"}));
        SendDlgItemMessage(d, lst2, LB_SETCURSEL, 1, 0);  // "zeta"
        // Sent, not posted, so the folder has already changed when the next line reads it.
        SendMessage(d, WM_COMMAND, lst2, MAKELPARAM(GetDlgItem(d, lst2).value, LBN_DBLCLK));
        EXPECT_EQ(ItemText(d, stc1), root + "/zeta");
        EXPECT_EQ(ListItems(d, lst1), (std::vector<std::string>{"inner.sav"}));
        SendDlgItemMessage(d, lst1, LB_SETCURSEL, 0, 0);
        // A double-click on a file chooses it, so this step ends the dialog without OK.
        SendMessage(d, WM_COMMAND, lst1, MAKELPARAM(GetDlgItem(d, lst1).value, LBN_DBLCLK));
      },
  };
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path), root + "/zeta/inner.sav");
  EXPECT_TRUE(script.Boxes.empty());
}

// The first step leads to the message box, which the hook records and dismisses. The dialog then
// goes idle again and the second step cancels it. Had it closed after the box, Next would have
// stayed at 1.
TEST_F(FileOpenDialogTest, MissingFileIsRefusedWithAMessageAndTheDialogStays) {
  script.Steps = {
      [&](HWND d) { Type(d, "missing.sav"); },
      [&](HWND d) { PostMessage(d, WM_COMMAND, IDCANCEL, 0); },
  };
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  ASSERT_EQ(script.Boxes.size(), 1u);
  EXPECT_NE(script.Boxes[0].find("File not found"), std::string::npos) << script.Boxes[0];
  EXPECT_EQ(script.Next, 2u);  // the dialog went on after the box
}

TEST_F(FileOpenDialogTest, WithoutFileMustExistANewNameIsAccepted) {
  // Clearing all flags drops the hook too, which suits a test where no message box is expected.
  ofn.Flags = 0;
  script.Steps = {[&](HWND d) { Type(d, "new.sav"); }};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path), root + "/new.sav");
}

TEST_F(FileOpenDialogTest, PathLongerThanTheBufferIsRefusedNotCut) {
  // The whole path needs root.size() + 7 bytes, six for "/b.sav" and one for the NUL. With a root
  // of 20 characters that is 27 against the 23 given.
  ofn.nMaxFile = static_cast<std::uint32_t>(root.size() + 3);  // "/b.sav" does not fit
  std::strcpy(path, "");
  script.Steps = {[&](HWND d) { Type(d, "b.sav"); }};
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(path, "");
  ASSERT_EQ(script.Boxes.size(), 1u);
  EXPECT_NE(script.Boxes[0].find("too long"), std::string::npos) << script.Boxes[0];
}

TEST_F(FileOpenDialogTest, ClassicRecordSizeIsAccepted) {
  // The size field is the one thing changed, so the shorter record has to give the same result as
  // the full one.
  ofn.lStructSize = OPENFILENAME_CLASSIC_SIZE;
  script.Steps = {[&](HWND d) { Type(d, "a.sav"); }};
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(std::string(path), root + "/a.sav");
}

TEST_F(FileOpenDialogTest, BadRecordsFailWithoutADialog) {
  // Each bad record is a copy of the good one with a single field spoilt, so the error code can be
  // put down to that field.
  OPENFILENAME wrongSize = ofn;
  wrongSize.lStructSize = 12;
  EXPECT_FALSE(GetOpenFileName(&wrongSize));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  OPENFILENAME noBuffer = ofn;
  noBuffer.nMaxFile = 0;
  EXPECT_FALSE(GetOpenFileName(&noBuffer));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
  // An open dialog would have gone idle and been counted, so zero shows that none was run.
  EXPECT_EQ(script.Idles, 0);
}

// A folder too long for its box shows its last names after "...", on one line inside the
// box, and the dialog still knows the whole path.
TEST_F(FileOpenDialogTest, ALongFolderShowsItsLastNamesInsideItsBox) {
  std::filesystem::path deep = folder.Path() / "Quorbits settings archive" / "collected by year" / "twenty twenty six" /
                               "shared with the team";
  std::filesystem::create_directories(deep);
  std::string where = deep.string();
  ofn.lpstrInitialDir = where.c_str();
  // The indices of the folder box's pixels on the screen.
  auto shown = [&](HWND d) {
    HWND box = GetDlgItem(d, stc1);
    // The box is painted and the frame presented before any pixel is read, so that the indices
    // show its current text.
    UpdateWindow(box);
    PresentFrame();
    RECT r;
    GetWindowRect(box, &r);
    std::vector<std::uint8_t> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(host_->IndexAt(x, y));
    return pixels;
  };
  script.Steps = {[&](HWND d) {
    EXPECT_EQ(ItemText(d, stc1), where);
    HWND box = GetDlgItem(d, stc1);
    RECT client;
    GetClientRect(box, &client);
    // The longest tail from a "/" that fits the box, measured in the dialog's font.
    HDC dc = GetDC(box);
    // A fresh device context has another font selected, and widths measured in that would not
    // match what the box draws.
    SelectObject(dc, GetDialogFont(d));
    std::string expected;
    // The tail grows by one folder a turn: "/shared with the team", then "/twenty twenty
    // six/shared with the team", and so on. Once one is too wide all longer ones are, so the loop
    // can stop there. The test slash > 0 also keeps slash - 1 from wrapping round.
    for (std::size_t slash = where.rfind('/'); slash != std::string::npos && slash > 0;
         slash = where.rfind('/', slash - 1)) {
      std::string tail = "..." + where.substr(slash);
      SIZE size{};
      GetTextExtentPoint(dc, tail.c_str(), -1, &size);
      if (size.cx > client.right) break;
      expected = tail;
    }
    ReleaseDC(box, dc);
    // If not even the last name fits, expected is empty and there is nothing to compare. The
    // assert then leaves the step before its cancel, and the script cancels the dialog at the next
    // idle because its steps are used up.
    ASSERT_NE(expected.find("/shared with the team"), std::string::npos) << expected;
    // The pixels are taken before the text is replaced. Setting the expected tail and reading the
    // box again gives the picture to match.
    std::vector<std::uint8_t> drawn = shown(d);
    SetWindowText(box, expected.c_str());  // fits as it is, so it is drawn as it stands
    EXPECT_TRUE(drawn == shown(d)) << "the box should show \"" << expected << "\"";
    PostMessage(d, WM_COMMAND, IDCANCEL, 0);
  }};
  EXPECT_FALSE(GetOpenFileName(&ofn));
}

}  // namespace
