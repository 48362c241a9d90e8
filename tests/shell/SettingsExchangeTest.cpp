// The settings exchange of a left click, with a stand-in dialog that edits the copy it
// is given and answers OK or Cancel; and a pen creation that fails.
#include <gtest/gtest.h>

#include <cstring>

#include "palette/PaletteCycle.h"
#include "platform/controls/Dialog.h"
#include "platform/gdi/GdiState.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowClass.h"
#include "settings/MainSettingsFile.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Tests what a left click does with the dialog's answer, with no real dialog in the way. Start
// puts a lambda into RunSettingsDialog that checks what the window hands over, applies edit_ and
// returns answer_. A test sets those two members, sends the click through Click, and compares the
// window, palette and pens with what they were. The last test leaves the dialog out and starves
// MakePens of handles instead.
class ExchangeTest : public ShellTest {
 protected:
  // Makes the window with rainbow.pal in force, and a dialog that applies `edit` to the
  // window's DialogSettings and ends with `answer`.
  TRingsWindow& Start() {
    TRingsWindow& w = MakeWindow();
    UsePalette("rainbow.pal");
    std::snprintf(w.Settings.PaletteName, sizeof w.Settings.PaletteName, "rainbow.pal");
    w.Settings.PaletteChoice.Selection = static_cast<std::int16_t>(FindName(PaletteList, "rainbow.pal"));
    RunSettingsDialog = [this, &w](HWND owner, TSettings& record) {
      ++runs_;
      EXPECT_EQ(owner, w.HWindow);
      EXPECT_EQ(&record, &w.DialogSettings);
      // Has to be checked before edit_ runs, since the edit makes the two records differ.
      EXPECT_EQ(0, std::memcmp(&record, &w.Settings, sizeof w.Settings))
          << "the dialog starts from a copy of the settings";
      // An empty edit_ is skipped, because calling an empty std::function throws; the dialog then
      // answers on an unchanged copy.
      if (edit_) edit_(record);
      return answer_;
    };
    PumpSawQuit();
    return w;
  }

  void Click(TRingsWindow& w) { SendMessage(w.HWindow, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 10)); }

  std::vector<PALETTEENTRY> Entries() const {
    std::vector<PALETTEENTRY> e(256);
    GetPaletteEntries(PaletteHandle, 0, 256, e.data());
    return e;
  }

  std::function<void(TSettings&)> edit_;
  int answer_ = IDOK;
  int runs_ = 0;
};

TEST_F(ExchangeTest, CancelChangesNothingButRepaints) {
  TRingsWindow& w = Start();
  w.Running = false;
  TSettings before = w.Settings;
  TRingSet* rings = w.RingSet.get();
  answer_ = IDCANCEL;
  // The edit is made even though the answer is Cancel, so the changes sit in DialogSettings and
  // must not reach Settings.
  edit_ = [](TSettings& s) {
    s.MaxRings.Position = 3;
    s.DottedLines = 1;
  };
  Click(w);
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(0, std::memcmp(&before, &w.Settings, sizeof before));
  EXPECT_EQ(w.RingSet.get(), rings);
  EXPECT_FALSE(w.Running);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(w.HWindow, &update, false));
}

TEST_F(ExchangeTest, OkTakesTheRecordAndRebuildsPensRingsCursorAndResumes) {
  TRingsWindow& w = Start();
  w.Running = false;
  // A value other than zero, so that the zero expected below proves a reset.
  CycleAccumulator = 30000;
  edit_ = [](TSettings& s) {
    s.MaxRings.Position = 7;
    s.SolidLines = 0;
    s.JustVertices = 0;
    s.DottedLines = 1;
    s.HideCursor = 1;
    s.PaletteCycling.Position = -3;
  };
  Click(w);
  EXPECT_TRUE(w.Running);
  EXPECT_EQ(&w.Settings, &w.Engine.LiveSettings);  // the window's record is the one in force
  EXPECT_EQ(w.Settings.DottedLines, 1);
  EXPECT_EQ(CycleAccumulator, 0);
  // The position of -3 set above gives -15000, which is 5000 a step with the sign kept.
  EXPECT_EQ(CycleIncrement, -15000);
  ASSERT_NE(w.RingSet, nullptr);
  for (HPEN pen : window_->Engine.PenTable) {
    const Pen* p = Gdi().Pens.Get(pen);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Style, PS_DOT);
  }
  EXPECT_EQ(HCURSOR(GetClassWord(w.HWindow, GCW_HCURSOR)), CursorFor(true));
}

TEST_F(ExchangeTest, OkWithTheSamePaletteKeepsItsRotatedColours) {
  TRingsWindow& w = Start();
  RotatePalette(17);
  std::vector<PALETTEENTRY> rotated = Entries();
  HPALETTE handle = PaletteHandle;
  // With edit_ left empty, this is OK pressed on an untouched record.
  Click(w);
  EXPECT_EQ(PaletteHandle, handle);
  EXPECT_EQ(Entries(), rotated);
}

TEST_F(ExchangeTest, OkWithAnotherPaletteLoadsItInFileOrder) {
  TRingsWindow& w = Start();
  const int greys = FindName(PaletteList, "greys.pal");
  ASSERT_GE(greys, 0);
  // Just the selection changes; the record still says rainbow.pal, so the new name has to come
  // from the list index.
  edit_ = [greys](TSettings& s) { s.PaletteChoice.Selection = static_cast<std::int16_t>(greys); };
  Click(w);
  EXPECT_STREQ(w.Settings.PaletteName, "greys.pal");
  EXPECT_EQ(window_->Engine.NumColours, 64);
  EXPECT_EQ(Entries()[10].peRed, 0);
}

TEST_F(ExchangeTest, ASelectionOutsideThePaletteListKeepsThePaletteInForce) {
  TRingsWindow& w = Start();
  // Valid selections run from 0 to Count() - 1, so these are one below, one past the end and one
  // far outside.
  for (std::int16_t selection : {std::int16_t(-1), std::int16_t(PaletteList.Count()), std::int16_t(30000)}) {
    std::vector<PALETTEENTRY> before = Entries();
    edit_ = [selection](TSettings& s) { s.PaletteChoice.Selection = selection; };
    Click(w);
    EXPECT_STREQ(w.Settings.PaletteName, "rainbow.pal") << selection;
    // The refused number is replaced by the index of the palette in force, so record and palette
    // agree again before the next round.
    EXPECT_EQ(w.Settings.PaletteChoice.Selection, FindName(PaletteList, "rainbow.pal"));
    EXPECT_EQ(window_->Engine.NumColours, 236);
    EXPECT_EQ(Entries(), before);
  }
}

TEST_F(ExchangeTest, APaletteFileThatHasGoneEndsTheProgram) {
  TRingsWindow& w = Start();
  // Adds a name with no file behind it, so the selection is in range and the failure comes from
  // loading.
  PaletteList.Add("vanished.pal");
  const int gone = PaletteList.Count() - 1;
  edit_ = [gone](TSettings& s) { s.PaletteChoice.Selection = static_cast<std::int16_t>(gone); };
  EXPECT_THROW(Click(w), TFatalStop);
  ASSERT_FALSE(messages_.empty());
  EXPECT_EQ(messages_.back(), (TFileMessage{"Palette file not found", "Error"}));
}

TEST_F(ExchangeTest, PensThatCannotBeMadeAreReportedAndEndTheLoop) {
  TRingsWindow& w = Start();
  // The window's own pens are given up first, so that the hundred handles freed below are what
  // MakePens has to work with.
  DeletePens(window_->Engine.PenTable);
  // Take every pen handle but a hundred.
  std::vector<HPEN> taken;
  // Runs until CreatePen returns a null handle, that is, until no more pens can be made.
  for (HPEN pen; (pen = CreatePen(PS_SOLID, 1, 0));) taken.push_back(pen);
  ASSERT_GT(taken.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    DeleteObject(taken.back());
    taken.pop_back();
  }
  messages_.clear();
  w.MakePens();
  // The failure does not throw; it posts a quit message, which ends the loop.
  EXPECT_TRUE(PumpSawQuit());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], (TFileMessage{"Error creating pens\rYou are advised to re-boot", "GDI cockup"}));
  // With a hundred handles free, entries 0 to 99 succeed and entry 100 is the first to fail. The
  // pens already made stay in the table.
  EXPECT_TRUE(window_->Engine.PenTable[99]);
  EXPECT_FALSE(window_->Engine.PenTable[100]);
  for (HPEN pen : taken) DeleteObject(pen);
}

}  // namespace
