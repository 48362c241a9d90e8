// A control's own style bits never give it a frame: the bit of a dialog's DS_MODALFRAME
// is SS_NOPREFIX in a static text and ES_AUTOHSCROLL in an edit.
#include "tests/platform/WinFixture.h"

namespace {

class ControlFrameTest : public WinTest {};

TEST_F(ControlFrameTest, ModalFrameBitFramesOnlyTopLevelWindows) {
  HWND top = Make(WS_POPUP | WS_VISIBLE | DS_MODALFRAME, RECT{10, 10, 210, 110});
  RECT c;
  GetClientRect(top, &c);
  EXPECT_LT(c.Width(), 200);  // a dialog with a modal frame has one
  struct Case {
    const char* what;
    DWORD style;
    bool framed;
  } cases[] = {
      {"plain child", WS_CHILD | WS_VISIBLE, false},
      {"child with the modal-frame bit", WS_CHILD | WS_VISIBLE | DS_MODALFRAME, false},
      {"child with a border", WS_CHILD | WS_VISIBLE | WS_BORDER, true},
  };
  for (const Case& k : cases) {
    HWND child = Make(k.style, RECT{5, 5, 105, 25}, top, 1);
    GetClientRect(child, &c);
    EXPECT_EQ(c.Width() < 100, k.framed) << k.what;
    EXPECT_EQ(c.Height() < 20, k.framed) << k.what;
  }
}

}  // namespace
