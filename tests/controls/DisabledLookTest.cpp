// A control greys itself only when it is disabled itself: a dialog disabled while a modal
// dialog of its runs keeps its controls' look, and a control disabled and enabled again
// repaints both times.
#include <vector>

#include "platform/controls/ControlCommon.h"
#include "platform/controls/ControlMessages.h"
#include "platform/win/Host.h"
#include "platform/win/Paint.h"
#include "tests/controls/ControlsFixture.h"

namespace {

class DisabledLookTest : public ControlsTest {
 protected:
  // The composed palette indices of a control's whole window rectangle.
  std::vector<std::uint8_t> Look(HWND h) {
    Pump();
    PresentFrame();
    RECT r;
    GetWindowRect(h, &r);
    std::vector<std::uint8_t> pixels;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) pixels.push_back(host_->IndexAt(x, y));
    return pixels;
  }
};

TEST_F(DisabledLookTest, OnlyTheControlsOwnStateGreysIt) {
  struct Case {
    const char* cls;
    const char* text;
    DWORD style;
  } cases[] = {
      {BorRadioClass, "Dotted lines", BS_AUTORADIOBUTTON},
      {BorCheckClass, "Dotted lines", BS_AUTOCHECKBOX},
      {BorBtnClass, "Save", BS_PUSHBUTTON},
      {BorStaticClass, "Rings", SS_LEFT},
      {EditClass, "Quorbs", WS_BORDER},
      {ListBoxClass, "", WS_BORDER},
      {ComboBoxClass, "", CBS_DROPDOWNLIST},
      {ScrollBarClass, "", SBS_HORZ},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    HWND h = Control(c.cls, c.text, c.style, RECT{20, 20, 180, 44}, 100);
    ASSERT_TRUE(h);
    if (IsClass(h, ListBoxClass)) SendMessage(h, LB_ADDSTRING, 0, PtrParam("Quorbs"));
    if (IsClass(h, ComboBoxClass)) {
      SendMessage(h, CB_ADDSTRING, 0, PtrParam("Quorbs"));
      SendMessage(h, CB_SETCURSEL, 0, 0);
    }
    if (IsClass(h, ScrollBarClass)) SetScrollRange(h, SB_CTL, 0, 10, true);
    std::vector<std::uint8_t> enabled = Look(h);

    // The owner of a modal dialog is disabled; its controls repaint as they were.
    EnableWindow(parent_, false);
    InvalidateRect(h, nullptr, false);
    EXPECT_EQ(Look(h), enabled);
    EnableWindow(parent_, true);

    EnableWindow(h, false);
    EXPECT_NE(Look(h), enabled) << "a disabled control is drawn greyed";
    EnableWindow(h, true);
    EXPECT_EQ(Look(h), enabled) << "re-enabled, it repaints as before";
    DestroyWindow(h);
  }
}

}  // namespace
