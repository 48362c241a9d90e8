// The settings dialog driven through its controls: what it shows, what the buttons do,
// and what OK hands back.
#include <gtest/gtest.h>

#include <cstring>

#include "about/AboutDialog.h"
#include "engine/FixedMath.h"
#include "platform/commdlg/WinHelp.h"
#include "settings/LoadSaveDialog.h"
#include "settings/RenameDialog.h"
#include "tests/settings/SettingsDialogFixture.h"
#include "tests/support/SettingsFiles.h"

namespace {

// The built-in settings hold a vanishing point of 0 while its bar starts at 1, so the bar shows 1,
// and OK hands that back in place of the 0. The whole record is then compared byte for byte, so a
// control that wrote to some other field would fail here too.
TEST_F(SettingsDialogTest, DefaultsShowVanishingPointAtItsLowAndReturnIt) {
  ASSERT_EQ(Record.VanishingPoint.Position, 0);  // stored below the bar's range
  Script()
      .Then([] {
        EXPECT_EQ(TextOf(DialogScript::Top()), "Quorbits from Far-Away : Version 4.4");
        EXPECT_EQ(ScrollPos(IdVanishingPoint), 1);
        EXPECT_EQ(ScrollPos(IdMaxRings), 40);
        EXPECT_EQ(Checked(IdSinusoidalRotation), 1);
        EXPECT_EQ(Checked(IdNoRotation), 0);
      })
      .Then([&] { Script().Click(IDOK); });
  ASSERT_EQ(Run(), IDOK);
  EXPECT_EQ(Record.VanishingPoint.Position, 1);
  TSettings expected = BuiltInSettings();
  expected.VanishingPoint.Position = 1;
  // The fixture gave Record this handle in SetUp; without it here the byte comparison would fail
  // although the dialog changed nothing there.
  expected.PaletteChoice.Strings = PaletteList.Handle();
  EXPECT_EQ(std::memcmp(&Record, &expected, sizeof Record), 0) << "OK changed more than the clamped field";
}

// The list holds the fixture's twelve names. Selection 10 puts row 7 on top and selection 3 puts
// row 0 there, so up to three rows stay above the selection. For the last palette the expected top
// is the count less the visible rows, worked out from the real control so that it does not depend
// on the font height.
TEST_F(SettingsDialogTest, PaletteListShowsTheSelectedPalette) {
  struct Case {
    std::int16_t selection;
    int top;
  };
  // The last palette: the list's last full page, no empty row below it (top -1 here).
  const auto last = static_cast<std::int16_t>(PaletteList.Count() - 1);
  for (const Case c : {Case{0, 0}, Case{3, 0}, Case{10, 7}, Case{last, -1}}) {
    Record.PaletteChoice.Selection = c.selection;
    Script()
        .Then([c] {
          HWND list = DialogScript::Item(IdPaletteList);
          RECT r;
          GetClientRect(list, &r);
          const int rows = r.Height() / static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
          const int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
          EXPECT_EQ(ListSel(IdPaletteList), c.selection);
          EXPECT_EQ(ListTop(IdPaletteList), c.top >= 0 ? c.top : count - rows) << "selection " << c.selection;
        })
        .Then([&] { Script().Click(IDCANCEL); });
    EXPECT_EQ(Run(), IDCANCEL);
  }
}

// The steps are queued first and run while Run has the dialog open. Dotted lines must switch solid
// lines off, and random fluid motion must switch no motion off; the rub-out box just toggles. The
// controls are checked before OK, the record after it.
TEST_F(SettingsDialogTest, ClicksOnButtonsAndBoxesEditTheRecord) {
  Script()
      .Then([&] { Script().Click(IdDottedLines); })
      .Then([&] { Script().Click(IdRubOut); })  // off
      .Then([&] { Script().Click(IdRandomFluidMotion); })
      .Then([&] {
        EXPECT_EQ(Checked(IdSolidLines), 0);
        EXPECT_EQ(Checked(IdNoMotion), 0);
        Script().Click(IDOK);
      });
  ASSERT_EQ(Run(), IDOK);
  EXPECT_EQ(Record.DottedLines, 1);
  EXPECT_EQ(Record.SolidLines, 0);
  EXPECT_EQ(Record.RubOut, 0);
  EXPECT_EQ(Record.RandomFluidMotion, 1);
  EXPECT_EQ(Record.NoMotion, 0);
}

// One button clears the side weights, the other the rotation amplitude, frequency, precession and
// both speeds, but it sets the rotation change frequency to 2, not 0. The speeds start at 50 and
// 20 so that a 0 proves they were moved.
TEST_F(SettingsDialogTest, ZeroAllButtonsMoveTheirBars) {
  Record.MaxSpeed.Position = 50;
  Record.MinSpeed.Position = 20;
  Script().Then([&] { Script().Click(IdZeroSides); }).Then([&] { Script().Click(IdZeroRotation); }).Then([&] {
    EXPECT_EQ(ScrollPos(IdMaxSpeed), 0);
    EXPECT_EQ(ScrollPos(IdMinSpeed), 0);
    EXPECT_EQ(ScrollPos(IdRotationChangeFrequency), 2);
    Script().Click(IDOK);
  });
  ASSERT_EQ(Run(), IDOK);
  for (const TScrollSetting& w : Record.SideWeights) EXPECT_EQ(w.Position, 0);
  EXPECT_EQ(Record.RotationAmplitude.Position, 0);
  EXPECT_EQ(Record.RotationFrequency.Position, 0);
  EXPECT_EQ(Record.RotationPrecession.Position, 0);
  EXPECT_EQ(Record.MaxSpeed.Position, 0);
  EXPECT_EQ(Record.MinSpeed.Position, 0);
  EXPECT_EQ(Record.RotationChangeFrequency.Position, 2);
}

// Entry 5 gets a record with ranges of its own, which is then loaded through the load dialog on
// top of this one. The bars must take over the stored low and high as well as the position, such
// as 5 to 50 with 33 for the rings.
TEST_F(SettingsDialogTest, LoadingReplacesEveryControlRangesIncluded) {
  TSettings stored = BuiltInSettings();
  stored.MaxRings = {5, 50, 33};
  stored.Perspective = {-10, 10, -7};
  stored.SolidLines = 0;
  stored.DottedLines = 1;
  stored.MaxSpeed.Position = 60;
  stored.MinSpeed.Position = -40;
  // Loading finds the palette by its name: pal9.pal is the tenth name the fixture added, so row 9
  // must be selected.
  std::snprintf(stored.PaletteName, sizeof stored.PaletteName, "pal9.pal");
  std::vector<std::uint8_t> file = settings_test::MakeFile(8, settings_test::NumberedNames("Entry ", 8));
  std::memcpy(file.data() + SettingsEntryOffset(5) + SettingsNameSize, &stored, sizeof stored);
  Folder.Write("Quorbs44.sav", file);
  // The store still holds the file opened in SetUp, so it must be opened again after the write.
  // The choice is set afterwards because opening resets it.
  OpenFile();
  StoreChoice.Selection = 0;

  Script()
      .Then([&] { Script().Click(IdLoadSettings); })
      .Then([&] { Script().ClickItem(IdLoadList, 5); })
      .Then([&] { Script().Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(TextOf(DialogScript::Top()), SettingsCaption);
        EXPECT_EQ(ScrollRange(IdMaxRings), std::make_pair(5, 50));
        EXPECT_EQ(ScrollPos(IdMaxRings), 33);
        EXPECT_EQ(ScrollRange(IdPerspective), std::make_pair(-10, 10));
        EXPECT_EQ(ScrollPos(IdPerspective), -7);
        EXPECT_EQ(ScrollPos(IdMaxSpeed), 60);
        EXPECT_EQ(ScrollPos(IdMinSpeed), -40);
        EXPECT_EQ(Checked(IdDottedLines), 1);
        EXPECT_EQ(Checked(IdSolidLines), 0);
        EXPECT_EQ(ListSel(IdPaletteList), 9);
        Script().Click(IDCANCEL);
      });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(StoreChoice.Selection, 5);
  EXPECT_STREQ(StoreChoice.Name, "Entry 5");
}

// The name in the edit is the one already chosen, so the save goes straight over entry 2 and the
// file stays at 4 + 8 * 330 = 2644 bytes. The click on dotted lines was never confirmed with OK,
// so the save must take the current state of the controls, and the Cancel that follows must not
// undo it on disk.
TEST_F(SettingsDialogTest, SavingUnderTheChosenNameAsksNothing) {
  StoreChoice.Selection = 2;
  std::snprintf(StoreChoice.Name, sizeof StoreChoice.Name, "Preset 02");
  Script()
      .Then([&] { Script().Click(IdDottedLines); })
      .Then([&] { Script().Click(IdSaveSettings); })
      .Then([&] {
        EXPECT_EQ(ItemText(IdNameEdit), "Preset 02");
        Script().Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(TextOf(DialogScript::Top()), SettingsCaption) << "a question was asked";
        Script().Click(IDCANCEL);
      });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Folder.Read("Quorbs44.sav").size(), 4u + 8 * SettingsEntrySize);
  OpenFile();
  TSettings back{};
  ReadSetting(2, back);
  EXPECT_EQ(back.DottedLines, 1);
  EXPECT_EQ(StoreChoice.Selection, 0) << "reopening the file resets the choice";
}

// What one answer to the rename question must leave behind. Yes renames entry 2 and keeps size and
// count; No appends entry 8 and moves the choice to it, giving 4 + 9 * 330 = 2974 bytes; Cancel
// changes nothing.
struct NewNameCase {
  int answer;
  std::size_t fileSize;
  std::uint16_t count;
  std::int16_t chosen;
  const char* entry2;
  const char* entry8;  // null: no entry 8
};

TEST_F(SettingsDialogTest, SavingUnderAnotherNameAsksYesNoOrCancel) {
  const NewNameCase cases[] = {
      {IDYES, 4 + 8 * SettingsEntrySize, 8, 2, "Fresh", nullptr},
      {IDNO, 2974, 9, 8, "Preset 02", "Fresh"},
      {IDCANCEL, 4 + 8 * SettingsEntrySize, 8, 2, "Preset 02", nullptr},
  };
  for (const NewNameCase& c : cases) {
    Folder.Write("Quorbs44.sav", DefaultSettingsFileBytes());
    OpenFile();
    StoreChoice.Selection = 2;
    std::snprintf(StoreChoice.Name, sizeof StoreChoice.Name, "Preset 02");
    Script()
        .Then([&] { Script().Click(IdSaveSettings); })
        .Then([&] { Script().Click(IdNameEdit); })
        .Then([&] {
          SetWindowText(DialogScript::Item(IdNameEdit), "");
          Script().Type("Fresh");
          Script().Key(VK_RETURN);
        })
        .Then([&] {
          EXPECT_EQ(TextOf(DialogScript::Top()), "You have entered a new name");
          EXPECT_EQ(GetSysModalWindow(), DialogScript::Top());
          EXPECT_EQ(ItemText(IdRenameText), RenameQuestion("Preset 02", "Fresh"));
          // One more Cancel ends the run whatever the answer was, so the question's own Cancel has
          // to close the name dialog as well.
          Script().Click(c.answer);
        })
        .Then([&] { Script().Click(IDCANCEL); });
    EXPECT_EQ(Run(), IDCANCEL);
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(StoreChoice.Selection, c.chosen);
    EXPECT_EQ(SettingsCount(), c.count);
    EXPECT_EQ(SettingsStore()->Text(2), c.entry2);
    if (c.entry8) {
      EXPECT_EQ(SettingsStore()->Text(8), c.entry8);
    }
    EXPECT_EQ(Folder.Read("Quorbs44.sav").size(), c.fileSize);
    OpenFile();
    EXPECT_EQ(SettingsCount(), c.count) << "the file does not hold what the store shows";
    EXPECT_EQ(SettingsStore()->Text(2), c.entry2);
  }
}

// The store counted eight entries when it opened the file, and a second TSettingsFile then adds a
// ninth. Answering No must append after the entries now on disk, so Mine becomes entry 9; going by
// the old count would overwrite Merged.
TEST_F(SettingsDialogTest, AppendingKeepsAnEntryAnotherProgramAdded) {
  Folder.Write("Quorbs44.sav", DefaultSettingsFileBytes());
  OpenFile();
  StoreChoice.Selection = 0;
  std::snprintf(StoreChoice.Name, sizeof StoreChoice.Name, "Preset 00");
  {  // the merge tool appends while the dialog is open
    TSettingsOpen other = TSettingsFile::Open(Path());
    ASSERT_TRUE(other.File->AppendSetting("Merged", BuiltInSettings()).Ok);
  }
  Script()
      .Then([&] { Script().Click(IdSaveSettings); })
      .Then([&] { Script().Click(IdNameEdit); })
      .Then([&] {
        SetWindowText(DialogScript::Item(IdNameEdit), "");
        Script().Type("Mine");
        Script().Key(VK_RETURN);
      })
      .Then([&] { Script().Click(IDNO); })
      .Then([&] { Script().Click(IDCANCEL); });
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(StoreChoice.Selection, 9);
  OpenFile();
  ASSERT_EQ(SettingsCount(), 10);
  EXPECT_EQ(SettingsStore()->Text(8), "Merged");
  EXPECT_EQ(SettingsStore()->Text(9), "Mine");
}

TEST_F(SettingsDialogTest, HelpCommandOpensTheHelpFile) {
  Script()
      .Then([&] { SendMessage(DialogScript::Top(), WM_COMMAND, IdShowHelp, 0); })
      .Then([&] {
        EXPECT_TRUE(HelpViewerWindow());
        WinHelp(HWND(), HelpFileName, HELP_QUIT, 0);
      })
      .Then([&] { Script().Click(IDCANCEL); });
  EXPECT_EQ(Run(), IDCANCEL);
}

TEST_F(SettingsDialogTest, KillEndsTheProgramWithoutApplying) {
  Script().Then([&] { Script().Click(IdKillProgram); });
  EXPECT_NE(Run(), IDOK);
  MSG quit;
  // The WM_QUIT is taken out of the queue here, because one left behind would end the message loop
  // of the next dialog.
  ASSERT_TRUE(PeekMessage(&quit, HWND(), WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 0);
}

TEST_F(SettingsDialogTest, AboutBoxAnimatesWhileItWaits) {
  // The tables are shared, so the test builds them only when they are absent and frees only what
  // it built.
  const bool build = !CosineTable;
  if (build) BuildTables();
  TAboutDialog* about = nullptr;
  Script().Then([&] { Script().Click(IdShowAbout); });
  // The animation has to advance on idle turns alone. Six empty steps are queued and at least five
  // frames expected, which leaves one to spare.
  for (int i = 0; i < 6; ++i) Script().Then([] {});  // idle turns: no input at all
  Script()
      .Then([&] {
        about = dynamic_cast<TAboutDialog*>(GetObjectPtr(DialogScript::Top()));
        ASSERT_TRUE(about);
        EXPECT_GE(about->Animation.State.FrameCount, 5);
        Script().Click(IDOK);
      })
      .Then([&] { Script().Click(IDCANCEL); });
  EXPECT_EQ(Run(), IDCANCEL);
  if (build) FreeTables();
}

// Lines are split at a lone carriage return, so a line feed would turn up inside a line and fail
// the comparison. The empty fifth line comes from two returns in a row.
TEST(RenameQuestion, HasSevenLines) {
  const std::string text = RenameQuestion("Alpha", "Beta");
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\r')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"Press Yes to overwrite ", "Alpha", "with ", "Beta", "",
                                             "Press No to add a new setting ", "Beta"}));
}

}  // namespace
