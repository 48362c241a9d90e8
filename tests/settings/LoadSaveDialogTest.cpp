// The load/save dialog in its two modes, driven through its list and name field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "objects/TNameList.h"
#include "settings/LoadSaveDialog.h"
#include "tests/support/DialogScript.h"

namespace {

// Gives each test 20 names and a choice record that the dialog reads its start from and writes its
// result to. A test queues its steps on the script first and then calls Run, which returns once a
// step has closed the dialog.
class LoadSaveDialogTest : public ScriptedDialogTest {
 protected:
  void SetUp() override {
    ScriptedDialogTest::SetUp();
    for (int i = 0; i < 20; ++i) Names.Add("Setting " + std::to_string(i));
    // The handle is taken once, yet names that a test adds later still appear in the dialog, as
    // the test with 62 names relies on.
    Choice.Strings = Names.Handle();
  }
  // Both modes use the same dialog template; only the caption and the prompt passed here tell them
  // apart. The result is the id of the button that closed the dialog.
  int Run(bool save) {
    return Application->ExecDialog(std::make_unique<TLoadSaveDialog>(
        nullptr, "dlg_load_save", save ? SaveCaption : LoadCaption, save ? SavePrompt : LoadPrompt, Choice));
  }
  TNameList Names;
  TSettingChoice Choice{};
};

TEST_F(LoadSaveDialogTest, LoadModeOpensAtTheChosenEntry) {
  Choice.Selection = 12;
  Script().Then([&] {
    EXPECT_EQ(TextOf(DialogScript::Top()), LoadCaption);
    EXPECT_EQ(GetSysModalWindow(), DialogScript::Top()) << "no other window takes input meanwhile";
    EXPECT_EQ(ItemText(IdLoadSavePrompt), LoadPrompt);
    // The template serves both modes, so the controls of the other mode must be gone, not just
    // unused.
    EXPECT_FALSE(DialogScript::Item(IdSaveList)) << "the save list is still there";
    EXPECT_FALSE(DialogScript::Item(IdNameEdit)) << "the name field is still there";
    EXPECT_EQ(ListSel(IdLoadList), 12);
    EXPECT_EQ(ListTop(IdLoadList), 0) << "all 20 names fit: nothing to scroll";
    Script().Click(IDOK);
  });
  ASSERT_EQ(Run(false), IDOK);
  EXPECT_EQ(Choice.Selection, 12);
  EXPECT_STREQ(Choice.Name, "Setting 12");
}

TEST_F(LoadSaveDialogTest, AChoiceNearTheEndShowsTheLastFullPage) {
  for (int i = 20; i < 62; ++i) Names.Add("Setting " + std::to_string(i));
  Choice.Selection = 60;
  Script().Then([&] {
    HWND list = DialogScript::Item(IdLoadList);
    RECT r;
    GetClientRect(list, &r);
    // Whole rows only: the division drops a partly visible one.
    const int rows = r.Height() / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(ListSel(IdLoadList), 60);
    // With 20 rows, for example, the top index would be 42 and the list would show entries 42 to
    // 61.
    EXPECT_EQ(ListTop(IdLoadList), 62 - rows) << "no empty rows below the last name";
    Script().Click(IDOK);
  });
  ASSERT_EQ(Run(false), IDOK);
}

TEST_F(LoadSaveDialogTest, LoadModeClickPicksAnEntry) {
  Choice.Selection = 0;
  // Picking and confirming are separate steps, so the click is handled before OK closes the
  // dialog.
  Script().Then([&] { Script().ClickItem(IdLoadList, 3); }).Then([&] { Script().Click(IDOK); });
  ASSERT_EQ(Run(false), IDOK);
  EXPECT_EQ(Choice.Selection, 3);
  EXPECT_STREQ(Choice.Name, "Setting 3");
}

TEST_F(LoadSaveDialogTest, SaveModeNameFieldFollowsTheList) {
  Choice.Selection = 4;
  Script()
      .Then([&] {
        EXPECT_EQ(TextOf(DialogScript::Top()), SaveCaption);
        EXPECT_FALSE(DialogScript::Item(IdLoadList));
        EXPECT_EQ(ItemText(IdNameEdit), "Setting 4");
        Script().ClickItem(IdSaveList, 1);
      })
      .Then([&] {
        EXPECT_EQ(ItemText(IdNameEdit), "Setting 1");
        Script().Click(IDOK);
      });
  ASSERT_EQ(Run(true), IDOK);
  EXPECT_EQ(Choice.Selection, 1);
  // In save mode the name comes back in EnteredName, which lies outside the choice record.
  EXPECT_STREQ(EnteredName, "Setting 1");
}

TEST_F(LoadSaveDialogTest, SaveModeTakesAtMost31Characters) {
  Choice.Selection = 0;
  const std::string typed(40, 'x');
  Script()
      .Then([&] { Script().Click(IdNameEdit); })
      .Then([&] {
        SetWindowText(DialogScript::Item(IdNameEdit), "");
        // Typed as keystrokes because an edit control's length limit holds for user input, not for
        // text put in with SetWindowText. The click in the step before gives the field the focus.
        Script().Type(typed);
      })
      .Then([&] {
        // Of the 40 characters the last 9 are dropped.
        EXPECT_EQ(ItemText(IdNameEdit), typed.substr(0, 31));
        Script().Click(IDOK);
      });
  ASSERT_EQ(Run(true), IDOK);
  EXPECT_EQ(std::string(EnteredName), typed.substr(0, 31));
}

TEST_F(LoadSaveDialogTest, CancelReturnsTwoInBothModes) {
  for (bool save : {false, true}) {
    // Known values go in before each run, so that anything written on the cancel path would show
    // up below.
    std::snprintf(EnteredName, sizeof EnteredName, "before");
    Choice.Selection = 5;
    Script().Then([&] { Script().Key(VK_ESCAPE); });
    EXPECT_EQ(Run(save), IDCANCEL);
    EXPECT_EQ(Choice.Selection, 5);
    EXPECT_STREQ(EnteredName, "before");
  }
}

}  // namespace
