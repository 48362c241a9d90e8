/*
 * Tests the single-line edit control by typing, dragging and using the clipboard as a user would,
 * then reading back its text, selection, caret position and notices. The helpers put the focus on
 * the field they create, and typed input goes to the focused field, so creating a second field
 * redirects what follows. The steps within a test build on the caret and selection left by the
 * step before.
 */
#include "platform/controls/Edit.h"

#include "platform/backend/Clipboard.h"
#include "platform/win/Input.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class EditTest : public ControlsTest {
 protected:
  // The argument replaces ES_AUTOHSCROLL instead of adding to it, so Edit(0, 60) makes a field
  // that does not scroll.
  HWND Edit(DWORD extra = ES_AUTOHSCROLL, int width = 280) {
    HWND e = Control("edit", "", WS_BORDER | WS_TABSTOP | extra, RECT{10, 10, 10 + width, 30}, 70);
    SetFocus(e);
    return e;
  }
  // EM_GETSEL packs the start into the low word and the end into the high word. Equal values mean
  // a bare caret.
  std::pair<int, int> Sel(HWND e) {
    LRESULT r = SendMessage(e, EM_GETSEL, 0, 0);
    return {LOWORD(r), HIWORD(r)};
  }
  void Ctrl(std::uint16_t vk) {
    KeyEvent(HostEvent::Kind::KeyDown, VK_CONTROL);
    Key(vk);
    KeyEvent(HostEvent::Kind::KeyUp, VK_CONTROL);
    Pump();
  }
};

TEST_F(EditTest, TypingBackspaceDeleteAndChangeNotices) {
  HWND e = Edit();
  Type("abcd");
  EXPECT_EQ(Text(e), "abcd");
  Key(VK_LEFT);
  Key(VK_LEFT);
  Type("\b");  // Backspace arrives as a character
  EXPECT_EQ(Text(e), "acd");
  Key(VK_DELETE);
  EXPECT_EQ(Text(e), "ad");
  Key(VK_HOME);
  Key(VK_DELETE);
  Key(VK_END);
  Type("Z");
  EXPECT_EQ(Text(e), "dZ");
  std::vector<int> codes = Notices(e);
  // Four letters, one Backspace, two Deletes and the Z make 8. Moving the caret sends no
  // EN_CHANGE.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 8);
}

TEST_F(EditTest, ShiftArrowsSelectAndTypingReplacesTheSelection) {
  HWND e = Edit();
  Type("hello world");
  Key(VK_HOME);
  for (int i = 0; i < 5; ++i) ShiftKey(VK_RIGHT);
  EXPECT_EQ(Sel(e), std::make_pair(0, 5));
  Type("J");
  EXPECT_EQ(Text(e), "J world");
  // The caret stands after the J, at 1, and "J world" has 7 characters, so the selection runs from
  // 1 to 7.
  ShiftKey(VK_END);
  EXPECT_EQ(Sel(e), std::make_pair(1, 7));
  Key(VK_LEFT);  // collapses to the start of the selection
  EXPECT_EQ(Sel(e), std::make_pair(1, 1));
  // An end of 0xFFFF lies past the text and is cut to its length, 7.
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(2, 0xFFFF));
  EXPECT_EQ(Sel(e), std::make_pair(2, 7));
}

TEST_F(EditTest, MouseDragSelects) {
  HWND e = Edit();
  Type("abcdefgh");
  int xEnd = 0;
  GetEditCaretX(e, &xEnd);
  Key(VK_HOME);
  int xStart = 0;
  GetEditCaretX(e, &xStart);
  Press(e, xStart, 8);
  // Ends 30 pixels beyond the last character, yet the selection stops at the text's length, 8.
  MoveTo(e, xEnd + 30, 8);
  Release(e, xEnd + 30, 8);
  EXPECT_EQ(Sel(e), std::make_pair(0, 8));
}

TEST_F(EditTest, LimitKeepsPasteAndTypingShort) {
  HWND e = Edit();
  SendMessage(e, EM_LIMITTEXT, 31, 0);
  std::string forty(40, 'x');
  SetClipboardText(forty);
  Ctrl('V');
  EXPECT_EQ(Text(e).size(), 31u);
  Type("y");
  EXPECT_EQ(Text(e).size(), 31u);
  std::vector<int> codes = Notices(e);
  // The cut paste and the refused letter each give a notice.
  EXPECT_GE(std::count(codes.begin(), codes.end(), EN_MAXTEXT), 2);

  char buffer[32];
  EXPECT_EQ(GetWindowText(e, buffer, 32), 31);  // 31 characters and a terminator
  EXPECT_EQ(buffer[31], 0);
}

TEST_F(EditTest, CutCopyPasteThroughTheClipboard) {
  HWND e = Edit();
  Type("alpha beta");
  SendMessage(e, EM_SETSEL, 0, MAKELPARAM(0, 5));
  Ctrl('C');
  EXPECT_EQ(GetClipboardText(), "alpha");
  Ctrl('X');
  EXPECT_EQ(Text(e), " beta");
  Key(VK_END);
  SetClipboardText("gamma\r\nsecond line");
  Ctrl('V');
  EXPECT_EQ(Text(e), " betagamma");  // one line only
}

TEST_F(EditTest, WithoutAutoScrollNoMoreIsTypedThanFits) {
  HWND e = Edit(0, 60);
  Type(std::string(40, 'W'));
  std::string kept = Text(e);
  EXPECT_GT(kept.size(), 0u);
  EXPECT_LT(kept.size(), 40u);
  int caret = 0;
  GetEditCaretX(e, &caret);
  RECT c;
  GetClientRect(e, &c);
  EXPECT_LE(caret, c.right);  // the caret (and so the text) stays inside

  // The new field takes the focus, so the next Type goes here and not to the first one.
  HWND wide = Edit(ES_AUTOHSCROLL, 60);
  Type(std::string(40, 'W'));
  EXPECT_EQ(Text(wide).size(), 40u);  // scrolling fields take it all
  GetEditCaretX(wide, &caret);
  EXPECT_LE(caret, 60);
}

TEST_F(EditTest, SetTextIsReadBack) {
  HWND e = Control("edit", "start", WS_BORDER, RECT{10, 10, 200, 30}, 71);
  EXPECT_EQ(Text(e), "start");
  SetWindowText(e, "another");
  EXPECT_EQ(Text(e), "another");
  EXPECT_EQ(GetWindowTextLength(e), 7);
}

}  // namespace
