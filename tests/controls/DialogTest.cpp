/*
 * Checks the dialog manager, message boxes and the UI scale with real windows and injected host
 * input. Modeless dialogs are pumped by hand through DialogKey and DialogPump. A modal call does
 * not return until its dialog ends, so its input is queued beforehand, from onInit, or from the
 * owner's probe when WM_ENTERIDLE arrives. TestProc reports what it saw through globals that the
 * tests read afterwards. The last test uses no fixture: it starts a window system of its own and
 * shuts it down again.
 */
#include "platform/controls/Dialog.h"

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/controls/DialogUnits.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/Painter.h"
#include "platform/res/Resources.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/CaptionText.h"
#include "platform/win/Host.h"
#include "platform/win/Input.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/NonClient.h"
#include "tests/controls/ControlsFixture.h"

namespace {

constexpr DWORD Shown = WS_CHILD | WS_VISIBLE;

// A small dialog: an edit, a radio group of three, a check box, OK and Cancel.
DialogTemplate SmallTemplate(DWORD extraStyle = 0) {
  // Positions and sizes are in dialog units, so pixel sizes depend on the font. Some tests repeat
  // these numbers, such as the OK button's 20, 72, 40, 24, and must change with them.
  DialogTemplate t;
  t.Name = "small";
  t.X = 10;
  t.Y = 10;
  t.Cx = 160;
  t.Cy = 100;
  t.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_ABSALIGN | extraStyle;
  t.ClassName = "bordlg";
  t.Caption = "Small";
  // The order here is the tab order. A group runs from one WS_GROUP to the next, so 101 to 103
  // form the radio group and the check box ends it. Of the three radios only the first is a tab
  // stop. Cancel has to stay last, because one test removes it with pop_back.
  t.Controls = {
      {"edit", "", 100, 8, 8, 80, 12, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER},
      {"BorRadio", "One", 101, 8, 24, 60, 10, Shown | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON},
      {"BorRadio", "Two", 102, 8, 35, 60, 10, Shown | BS_AUTORADIOBUTTON},
      {"BorRadio", "Three", 103, 8, 46, 60, 10, Shown | BS_AUTORADIOBUTTON},
      {"BorCheck", "Check", 104, 8, 58, 60, 10, Shown | WS_GROUP | WS_TABSTOP | BS_AUTOCHECKBOX},
      {"BorStatic", "label", -1, 80, 58, 60, 8, Shown | WS_GROUP},
      {"BorBtn", "OK", IDOK, 20, 72, 40, 24, Shown | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON},
      {"BorBtn", "Cancel", IDCANCEL, 80, 72, 40, 24, Shown | WS_GROUP | WS_TABSTOP},
  };
  return t;
}

// The test's hook into the dialog procedure: runs at WM_INITDIALOG, sees WM_COMMAND.
std::function<void(HWND)> onInit;
std::vector<int> commands;
// Starts as true, so a false can only come from TestProc having found the owner disabled.
bool ownerEnabledDuring = true;

BOOL TestProc(HWND d, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_INITDIALOG) {
    if (onInit) onInit(d);
    return 1;
  }
  // In this 16-bit packing the control's id is in wParam and the notification code in the high
  // word of lParam. BN_CLICKED is 0, so a WM_COMMAND with a zero lParam passes too.
  if (m == WM_COMMAND && HIWORD(l) == BN_CLICKED) {
    commands.push_back(w);
    if (HWND owner = GetWindow(d, GW_OWNER)) ownerEnabledDuring = IsWindowEnabled(owner);
    // The check box ends the dialog with 66, which is no control's id, so a test can tell that the
    // code given to EndDialog is what the modal call returns.
    if (w == IDOK || w == IDCANCEL || w == 104) EndDialog(d, w == 104 ? 66 : w);
    return 1;
  }
  return 0;
}

class DialogTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    onInit = nullptr;
    commands.clear();
  }
  void TearDown() override {
    // The hook may hold references to a finished test's locals, so it must not outlive that test.
    onInit = nullptr;
    ControlsTest::TearDown();
  }
  HWND Modeless(const DialogTemplate& t) {
    HWND d = CreateDialogIndirectParam(t, HWND(), TestProc, 0);
    ShowWindow(d, SW_SHOW);
    Pump();
    return d;
  }
  // Keys through the dialog manager, as a modeless dialog's loop would pass them.
  void DialogKey(HWND d, std::uint16_t vk, bool shift = false) {
    // Key state is read when a key message is handled, so Shift is let go only after.
    if (shift) KeyEvent(HostEvent::Kind::KeyDown, VK_SHIFT);
    // The key-down is pumped before the key-up goes in, so that the key's whole effect, such as a
    // move of the focus, is done while Shift still counts as held.
    KeyEvent(HostEvent::Kind::KeyDown, vk);
    DialogPump(d);
    KeyEvent(HostEvent::Kind::KeyUp, vk);
    if (shift) KeyEvent(HostEvent::Kind::KeyUp, VK_SHIFT);
    DialogPump(d);
  }
  void DialogPump(HWND d) {
    MSG m;
    // The limit of 1000 messages keeps a window that goes on posting from hanging the test. A
    // message that IsDialogMessage has handled must not be dispatched as well, or the control
    // would get the same key twice.
    for (int guard = 0; guard < 1000 && PeekMessage(&m, HWND(), 0, 0, PM_REMOVE); ++guard) {
      if (IsDialogMessage(d, &m)) continue;
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
  // This only queues the key. It is read by whichever loop runs next, so call it before a modal
  // call or from inside one.
  void InjectKeyLater(std::uint16_t vk) {
    KeyEvent(HostEvent::Kind::KeyDown, vk);
    KeyEvent(HostEvent::Kind::KeyUp, vk);
  }
};

TEST_F(DialogTest, DialogUnitsFollowTheFontAndTheScale) {
  EXPECT_EQ(UiScaleFor(640, 480), 1);
  EXPECT_EQ(UiScaleFor(1920, 1080), 1);
  EXPECT_EQ(UiScaleFor(2560, 1440), 1);
  EXPECT_EQ(UiScaleFor(3840, 2160), 2);
  EXPECT_EQ(UiScaleFor(3840, 1080), 1);  // a wide but low screen stays at 1
  BaseUnits u{6, 13};
  EXPECT_EQ(DialogUnitsToPixels(RECT{0, 0, 4, 8}, u), (RECT{0, 0, 6, 13}));
  // Four horizontal units make one base width and eight vertical ones one base height, rounded to
  // the nearest pixel: 375 * 6 / 4 = 562.5 gives 563, 271 * 13 / 8 = 440.4 gives 440, and 3 * 13 /
  // 8 = 4.9 gives 5.
  EXPECT_EQ(DialogUnitsToPixels(RECT{2, 3, 375, 271}, u), (RECT{3, 5, 563, 440}));
  LPARAM base = GetDialogBaseUnits();
  EXPECT_GT(LOWORD(base), 3);
  EXPECT_GT(HIWORD(base), LOWORD(base));

  HWND d = Modeless(SmallTemplate());
  RECT client;
  GetClientRect(d, &client);
  // The template's 160 by 100 is the size of the client area; caption and frame come on top of it.
  RECT want{0, 0, 160, 100};
  ASSERT_TRUE(MapDialogRect(d, &want));
  EXPECT_EQ(client.Width(), want.Width());
  EXPECT_EQ(client.Height(), want.Height());
  RECT ok;
  GetWindowRect(GetDlgItem(d, IDOK), &ok);
  POINT origin{0, 0};
  ClientToScreen(d, &origin);
  // The OK button's place in the template as edges: 20 + 40 = 60 and 72 + 24 = 96. Window
  // rectangles are in screen coordinates, so the client origin is taken off before comparing.
  RECT okDu{20, 72, 60, 96};
  MapDialogRect(d, &okDu);
  EXPECT_EQ(ok.left - origin.x, okDu.left);
  EXPECT_EQ(ok.top - origin.y, okDu.top);
}

TEST_F(DialogTest, TabAndShiftTabFollowTheTabStops) {
  HWND d = Modeless(SmallTemplate());
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 100));  // the first tab stop
  // Radios 102 and 103 are missing because they are no tab stops, and the label cannot be one
  // either. After Cancel the focus wraps to the edit.
  int forward[] = {101, 104, IDOK, IDCANCEL, 100};
  for (int id : forward) {
    DialogKey(d, VK_TAB);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  int backward[] = {IDCANCEL, IDOK, 104, 101};
  for (int id : backward) {
    DialogKey(d, VK_TAB, true);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), id);
  }
  // The backward walk ended on 101. The next stop would be 104, so with that disabled Tab has to
  // go on to OK.
  EnableWindow(GetDlgItem(d, 104), false);  // disabled controls are skipped
  DialogKey(d, VK_TAB);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, IDOK));
}

TEST_F(DialogTest, ArrowsMoveAndCheckWithinTheRadioGroup) {
  HWND d = Modeless(SmallTemplate());
  CheckDlgButton(d, 101, BST_CHECKED);
  SetFocus(GetDlgItem(d, 101));
  // Down from 103 wraps to 101 and Up from 101 wraps to 103. Right acts as Down and Left as Up.
  // The steps form a chain, each starting where the one before it ended.
  struct Step {
    std::uint16_t vk;
    int id;
  } steps[] = {
      {VK_DOWN, 102}, {VK_RIGHT, 103}, {VK_DOWN, 101}, {VK_UP, 103}, {VK_LEFT, 102},
  };
  for (const Step& s : steps) {
    DialogKey(d, s.vk);
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), s.id);
    for (int id : {101, 102, 103}) EXPECT_EQ(IsDlgButtonChecked(d, id), id == s.id ? 1u : 0u) << id;
  }
  EXPECT_EQ(IsDlgButtonChecked(d, 104), 0u);  // the group ends before the check box
}

TEST_F(DialogTest, ControlsThatWantKeysKeepThemAndMnemonicsFindTheirControl) {
  DialogTemplate t = SmallTemplate();
  // The label goes in just before edit 110, since its mnemonic acts on the control that follows
  // it. Anything inserted between the two would take the focus instead.
  t.Controls.insert(t.Controls.begin(), {"BorStatic", "&Name:", -1, 100, 8, 40, 8, Shown | WS_GROUP});
  t.Controls.insert(t.Controls.begin() + 1,
                    {"edit", "", 110, 100, 20, 50, 12, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER});
  t.Controls.push_back({"listbox", "", 120, 100, 40, 50, 30, Shown | WS_GROUP | WS_TABSTOP | WS_BORDER | LBS_NOTIFY});
  HWND d = Modeless(t);
  HWND list = GetDlgItem(d, 120);
  for (const char* s : {"a", "b", "c"}) SendMessage(list, LB_ADDSTRING, 0, PtrParam(s));
  SetFocus(list);
  DialogKey(d, VK_DOWN);
  DialogKey(d, VK_DOWN);
  EXPECT_EQ(GetFocus(), list);  // the list keeps its arrows
  // Nothing was selected at first, so the first Down chose row 0 and the second row 1.
  EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);

  // The focus is put on a button first, because an edit would take the "n" as text.
  SetFocus(GetDlgItem(d, IDOK));
  HostEvent e;
  e.kind = HostEvent::Kind::Char;
  e.ch = 'n';
  host_->Inject(e);
  DialogPump(d);
  EXPECT_EQ(GetFocus(), GetDlgItem(d, 110));  // the label's mnemonic names the control after it
}

TEST_F(DialogTest, EnterAndEscapeAreOkAndCancel) {
  struct Case {
    std::uint16_t vk;
    int focusId;
    int want;
  } cases[] = {
      {VK_RETURN, 100, IDOK},           // from an edit: the default button
      {VK_RETURN, IDCANCEL, IDCANCEL},  // a focused push button is pressed itself
      {VK_ESCAPE, 100, IDCANCEL},
  };
  for (const Case& c : cases) {
    // Set anew for each case, before the modal call. Its references to c and to the test's locals
    // stay valid because the call returns within the same turn of the loop.
    onInit = [&](HWND d) {
      SetFocus(GetDlgItem(d, c.focusId));
      InjectKeyLater(c.vk);
    };
    const DialogTemplate t = SmallTemplate();
    EXPECT_EQ(DialogBoxIndirectParam(t, parent_, TestProc, 0), c.want);
  }
  // Escape gives IDCANCEL even without a Cancel button.
  DialogTemplate noCancel = SmallTemplate();
  noCancel.Controls.pop_back();
  onInit = [&](HWND) { InjectKeyLater(VK_ESCAPE); };
  EXPECT_EQ(DialogBoxIndirectParam(noCancel, parent_, TestProc, 0), IDCANCEL);
  // DM_SETDEFID moves Enter to another button.
  onInit = [&](HWND d) {
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    // The focus sits on the check box, which is no push button, so Enter has to go to the default
    // button, now Cancel.
    SetFocus(GetDlgItem(d, 104));
    InjectKeyLater(VK_RETURN);
  };
  const DialogTemplate t = SmallTemplate();
  EXPECT_EQ(DialogBoxIndirectParam(t, parent_, TestProc, 0), IDCANCEL);
}

TEST_F(DialogTest, ModalDialogReturnsItsEndCodeAndDisablesTheOwner) {
  // The click on the check box is queued while the dialog is being set up and handled once its
  // loop runs. TestProc then ends the dialog with 66.
  onInit = [&](HWND d) {
    POINT p{0, 0};
    ClientToScreen(GetDlgItem(d, 104), &p);
    Mouse(HostEvent::Kind::MouseDown, p.x + 3, p.y + 3);
    Mouse(HostEvent::Kind::MouseUp, p.x + 3, p.y + 3);
  };
  const DialogTemplate t = SmallTemplate();
  EXPECT_EQ(DialogBoxIndirectParam(t, parent_, TestProc, 0), 66);
  EXPECT_EQ(commands, (std::vector<int>{104}));
  EXPECT_FALSE(ownerEnabledDuring);
  EXPECT_TRUE(IsWindowEnabled(parent_));
  ::testing::internal::CaptureStderr();
  // A missing template gives -1, which none of the dialog's own end codes can be mistaken for, and
  // one line on stderr that is compared whole.
  EXPECT_EQ(DialogBoxParam("no such dialog", parent_, TestProc, 0), -1);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no dialog template \"no such dialog\"\n");
}

TEST_F(DialogTest, SystemModalDialogRefusesInputElsewhere) {
  // The rectangle holds the point 270, 170 that is clicked below. The dialog is opened without an
  // owner, so no owner is disabled and the click has to be refused because of DS_SYSMODAL.
  HWND other = Make(WS_POPUP | WS_VISIBLE, RECT{250, 150, 310, 200});
  int otherClicks = 0;
  onInit = [&](HWND) {
    Mouse(HostEvent::Kind::MouseDown, 270, 170);
    Mouse(HostEvent::Kind::MouseUp, 270, 170);
    // Escape is queued behind the click, so the click has been dealt with while the dialog was
    // still open.
    InjectKeyLater(VK_ESCAPE);
  };
  const DialogTemplate t = SmallTemplate(DS_SYSMODAL);
  EXPECT_EQ(DialogBoxIndirectParam(t, HWND(), TestProc, 0), IDCANCEL);
  otherClicks = static_cast<int>(Got(other, WM_LBUTTONDOWN).size());
  EXPECT_EQ(otherClicks, 0);
  // The same click again shows that the point does hit the window, so the zero above was a refusal
  // and not a miss.
  Mouse(HostEvent::Kind::MouseDown, 270, 170);  // after it closed, the window takes clicks again
  Pump();
  EXPECT_EQ(Got(other, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(DialogTest, DraggingTheCaptionMovesTheDialog) {
  HWND d = Modeless(SmallTemplate());
  RECT before;
  GetWindowRect(d, &before);
  int grabX = before.left + 40, grabY = before.top + GetSystemMetrics(SM_CYCAPTION) / 2 + 3;
  // The three events give screen positions, so the dialog has to move by the difference between
  // the second and the first, 30 across and 20 down.
  Mouse(HostEvent::Kind::MouseDown, grabX, grabY);
  Mouse(HostEvent::Kind::MouseMove, grabX + 30, grabY + 20);
  Mouse(HostEvent::Kind::MouseUp, grabX + 30, grabY + 20);
  Pump();
  RECT after;
  GetWindowRect(d, &after);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
}

TEST_F(DialogTest, MessageBoxAnswersAndBreaksLines) {
  struct Case {
    unsigned type;
    std::uint16_t vk;
    int want;
  } cases[] = {
      {MB_OK, VK_RETURN, IDOK},
      {MB_OK, VK_ESCAPE, IDOK},
      {MB_YESNOCANCEL, VK_RETURN, IDYES},
      {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
  };
  for (const Case& c : cases) {
    // The key is waiting before the box exists, and the box's own loop reads it. With MB_OK there
    // is no Cancel button, and Escape answers IDOK.
    InjectKeyLater(c.vk);
    EXPECT_EQ(MessageBox(HWND(), "Palette file not found", "Error", c.type), c.want);
  }
  // Tab to No, then Enter: one key each time the box waits, as a person types. Before
  // the first key the text is looked at: a band of ink for each line, a line apart,
  // and the empty line a gap of its own.
  int idle = 0, lineHeight = 0;
  std::vector<int> bandTops;
  // The probe sits on the owner, which hears WM_ENTERIDLE each time the box has run out of
  // messages. Returning nullopt gives no answer of its own. After two idles it leaves the box
  // alone.
  ProbeOf(parent_).answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m != WM_ENTERIDLE || idle >= 2) return std::nullopt;
    if (idle == 0) {
      // The label's id of -1 reads as 0xFFFF in 16 bits. The low word of lParam holds the handle
      // of the box.
      HWND text = GetDlgItem(HWND(LOWORD(l)), 0xFFFF);
      RECT label;
      GetWindowRect(text, &label);
      HDC dc = GetDC(text);
      HFONT old = SelectObject(dc, HFONT(static_cast<std::uint16_t>(SendMessage(text, WM_GETFONT, 0, 0))));
      TEXTMETRIC tm;
      GetTextMetrics(dc, &tm);
      lineHeight = tm.tmHeight;
      SelectObject(dc, old);
      ReleaseDC(text, dc);
      PresentFrame();
      bool inkAbove = false;
      for (int y = label.top; y < label.bottom; ++y) {
        bool ink = false;
        for (int x = label.left; x < label.right && !ink; ++x) ink = host_->IndexAt(x, y) == TextColour;
        // A band starts at a row with ink below a row without. Lines are told apart by the blank
        // rows between them, and their tops can be compared because every line contains a tall
        // letter.
        if (ink && !inkAbove) bandTops.push_back(y);
        inkAbove = ink;
      }
    }
    // The postfix increment picks Tab at the first idle and Enter at the second, which leaves time
    // for the focus to reach No in between.
    InjectKeyLater(idle++ == 0 ? VK_TAB : VK_RETURN);
    return std::nullopt;
  };
  EXPECT_EQ(MessageBox(parent_, "Press Yes to overwrite \rAlpha\rwith \rBeta\r\rPress No to add a new setting \rBeta",
                       "Save", MB_YESNOCANCEL),
            IDNO);
  // The text breaks into seven lines, of which the fifth is empty and has no ink, so six bands
  // remain. The step from band 3 to band 4 crosses the empty line and is two line heights.
  ASSERT_EQ(bandTops.size(), 6u) << "six lines of text";
  for (std::size_t i = 1; i < bandTops.size(); ++i)
    EXPECT_NEAR(bandTops[i] - bandTops[i - 1], (i == 4 ? 2 : 1) * lineHeight, 1) << "line " << i;
}

TEST_F(DialogTest, MessageBoxIsCentredAndAsTallAsItsLines) {
  // The owner learns the box's handle from WM_ENTERIDLE, measures it and closes it.
  RECT box{};
  ProbeOf(parent_).answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
    if (m == WM_ENTERIDLE) {
      HWND b(LOWORD(l));
      GetWindowRect(b, &box);
      // The box is closed by a posted message because the probe runs inside the box's own loop,
      // which has to go on to receive it.
      PostMessage(b, WM_COMMAND, IDOK, MAKELPARAM(0, BN_CLICKED));
    }
    return std::nullopt;
  };
  ASSERT_EQ(MessageBox(parent_, "one line", "Note", MB_OK), IDOK);
  RECT one = box;
  ASSERT_EQ(MessageBox(parent_, "one\rtwo\rthree\rfour", "Note", MB_OK), IDOK);
  RECT four = box;
  // Three more lines must add more than 20 pixels. The two checks below allow one pixel for
  // halving an odd size.
  EXPECT_GT(four.Height(), one.Height() + 20);
  EXPECT_NEAR((one.left + one.right) / 2, ScreenW / 2, 1);
  EXPECT_NEAR((four.top + four.bottom) / 2, ScreenH / 2, 1);
}

// A caption longer than the text: the box widens until the whole caption shows, in the
// caption's own (bold) font.
TEST_F(DialogTest, MessageBoxIsAsWideAsItsCaption) {
  for (const char* caption : {"Settings are not from this version of Quorbits", "Note"}) {
    SCOPED_TRACE(caption);
    // The start values lie outside the screen on the wrong sides, so the first white pixel
    // replaces both. If none is found, inkRight stays below inkLeft and the assert reports it.
    int inkLeft = 30000, inkRight = -1;
    RECT bar{};
    ProbeOf(parent_).answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
      if (m != WM_ENTERIDLE) return std::nullopt;
      HWND b(LOWORD(l));
      RECT window;
      GetWindowRect(b, &window);
      bar = CaptionRectFor(window, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
      // The frame is presented before the scan, which finds the title by its white pixels within
      // the caption bar.
      PresentFrame();
      for (int y = bar.top; y < bar.bottom; ++y)
        for (int x = bar.left; x < bar.right; ++x)
          if (host_->IndexAt(x, y) == ColourWhite) {
            inkLeft = std::min(inkLeft, x);
            inkRight = std::max(inkRight, x);
          }
      PostMessage(b, WM_COMMAND, IDOK, MAKELPARAM(0, BN_CLICKED));
      return std::nullopt;
    };
    ASSERT_EQ(MessageBox(parent_, "Error", caption, MB_OK), IDOK);
    ASSERT_GT(inkRight, inkLeft) << "no caption text drawn";
    // The title's ink is as wide as the title (not cut at the bar's margins).
    EXPECT_GE(inkRight - inkLeft + 1, CaptionTextWidth(caption) - 8 - 2);
    // Ink must also keep clear of both ends of the bar, since a title running up to the edge could
    // have been cut there.
    EXPECT_GT(inkLeft, bar.left + 2);
    EXPECT_LT(inkRight, bar.right - 3);
  }
}

TEST_F(DialogTest, MessageBoxShowsEveryLineWhole) {
  std::string longLine;
  for (int i = 0; i < 40; ++i) longLine += "settings ";
  // minLines is the number of lines each text must at least take. "\r\n" counts once, so
  // "one\ntwo\r\nthree" is three. The wrapping case has 360 characters and no line end, so its
  // second line can only come from word wrap.
  struct Case {
    const char* name;
    std::string text;
    int minLines;
  } cases[] = {
      {"one line", "Palette file not found", 1},
      {"two lines", "Could not find Quorbs44.sav\rMaking default file", 2},
      {"seven lines", "one\rtwo\rthree\rfour\rfive\rsix\rseven", 7},
      {"new lines", "one\ntwo\r\nthree", 3},
      {"wrapping", longLine, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe fills these while the box is open; they are checked after it has closed, when its
    // windows can no longer be measured.
    int needed = 0, lineHeight = 0, height = 0, inkRows = 0;
    RECT label{}, client{}, ok{};
    ProbeOf(parent_).answer = [&](HWND, UINT m, WPARAM, LPARAM l) -> std::optional<LRESULT> {
      if (m != WM_ENTERIDLE) return std::nullopt;
      HWND b(LOWORD(l));
      HWND text = GetDlgItem(b, 0xFFFF), button = GetDlgItem(b, IDOK);
      GetClientRect(b, &client);
      GetWindowRect(text, &label);
      GetWindowRect(button, &ok);
      RECT inner;
      GetClientRect(text, &inner);
      height = inner.Height();
      // What the label's own font needs at the label's width.
      HDC dc = GetDC(text);
      HFONT old = SelectObject(dc, HFONT(static_cast<std::uint16_t>(SendMessage(text, WM_GETFONT, 0, 0))));
      TEXTMETRIC tm;
      GetTextMetrics(dc, &tm);
      lineHeight = tm.tmHeight;
      // DT_CALCRECT measures and draws nothing, and DrawText returns the height of the text. The
      // width must be the label's own, or the wrapping would differ; the bottom of 30000 only
      // leaves room.
      RECT r{0, 0, inner.Width(), 30000};
      needed = DrawText(dc, c.text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, old);
      ReleaseDC(text, dc);
      // The last line is on the screen: ink in the label's bottom line.
      PresentFrame();
      // The last line takes the lowest lineHeight rows of the measured text: with needed 39 and a
      // line of 13, rows 26 to 38 of the label. Each row with ink counts once.
      for (int y = label.top + needed - lineHeight; y < label.top + needed; ++y)
        for (int x = label.left; x < label.right; ++x)
          if (host_->IndexAt(x, y) == TextColour) {
            ++inkRows;
            break;
          }
      PostMessage(b, WM_COMMAND, IDOK, MAKELPARAM(0, BN_CLICKED));
      return std::nullopt;
    };
    ASSERT_EQ(MessageBox(parent_, c.text.c_str(), "File Error", MB_OK), IDOK);
    EXPECT_GE(needed, c.minLines * lineHeight);
    // Asks for at least the needed height, as a label may be taller than its text but not shorter.
    EXPECT_GE(height, needed) << "the label cuts its last line";
    EXPECT_GT(inkRows, 0) << "the last line shows";
    EXPECT_LE(label.bottom, ok.top) << "the label runs into the button";
    EXPECT_LE(label.Width(), client.Width());
  }
}

}  // namespace

namespace {

// The merge tool's host is a window: once it is fitted, the screen is that window. The UI
// scale stays the display's, so fonts made before and glyphs and bevels painted after agree.
TEST(WindowedHostScale, StaysTheDisplaysAfterTheHostIsFitted) {
  // mkdtemp writes the new name over the X's, so this has to be a writable array and not a pointer
  // to a literal.
  char runtime[] = "/tmp/quorbs-test-XXXXXX";
  ASSERT_NE(mkdtemp(runtime), nullptr);
  const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because setenv may invalidate the string that getenv returned. Afterwards
  // the old pointer is only tested for null, which tells an unset variable from an empty one.
  std::string saved = oldRuntime ? oldRuntime : "";
  setenv("XDG_RUNTIME_DIR", runtime, 1);
  // The backend and the host mode are set before any class or window is made. By the rule tested
  // above, a display of 3840 by 2160 has scale 2.
  UseBackend(std::make_unique<HeadlessBackend>(3840, 2160));
  SetHostMode(HostMode::Window);
  RegisterControlClasses();
  EXPECT_EQ(UiScale(), 2);
  HWND w = CreateWindow(BorDlgClass, "Orvo Merge", WS_POPUP | WS_CAPTION, 100, 100, 900, 680, HWND(), 0);
  ASSERT_TRUE(w);
  ShowWindow(w, SW_SHOW);
  EXPECT_LT(GetSystemMetrics(SM_CXSCREEN), 1000);  // the screen is the fitted window now
  EXPECT_EQ(GetSystemMetrics(SM_CXDISPLAY), 3840);
  // A screen less than 1000 pixels wide would give scale 1 if the scale were worked out from it,
  // so 2 shows that the display still decides.
  EXPECT_EQ(UiScale(), 2);
  // The window system is shut down before its runtime folder and the variable naming it are put
  // back. rmdir removes only an empty folder.
  ShutdownWindowSystem();
  if (oldRuntime)
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
  rmdir(runtime);
}

}  // namespace
