// Message boxes: a template made to fit the text, run as a system-modal dialog.
#include "platform/controls/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/Dialog.h"
#include "platform/controls/DialogUnits.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/res/Resources.h"
#include "platform/win/CaptionText.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

struct ButtonSpec {
  int id;
  const char* text;
};

std::vector<ButtonSpec> ButtonsFor(unsigned type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    default: return {{IDOK, "OK"}};
  }
}

BOOL BoxProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  if (message == WM_INITDIALOG) {
    // Centred on the screen (the owner plays no part: boxes come up before any window).
    RECT r;
    GetWindowRect(d, &r);
    int x = (GetSystemMetrics(SM_CXSCREEN) - r.Width()) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - r.Height()) / 2;
    MoveWindow(d, std::max(0, x), std::max(0, y), r.Width(), r.Height(), false);
    return 1;
  }
  if (message != WM_COMMAND) return 0;
  int id = wParam;
  HWND button = GetDlgItem(d, id);
  if (id == IDCANCEL && !button) {
    // Escape without a Cancel button: a lone OK answers; Yes / No must be chosen.
    if (GetDlgItem(d, IDOK) && !GetDlgItem(d, IDYES)) EndDialog(d, IDOK);
    return 1;
  }
  if (button && (id == IDOK || id == IDCANCEL || id == IDYES || id == IDNO)) EndDialog(d, id);
  return 1;
}

// The size of the text in pixels, wrapped at `maxWidth`.
SIZE TextSize(HFONT font, const std::string& text, int maxWidth) {
  HDC dc = CreateCompatibleDC(HDC());
  HFONT old = SelectObject(dc, font);
  RECT r{0, 0, 30000, 30000};
  DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
  if (r.Width() > maxWidth) {
    r = RECT{0, 0, maxWidth, 30000};
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
  }
  if (old) SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.Width(), r.Height()};
}

}  // namespace

int MessageBox(HWND owner, const char* text, const char* caption, unsigned type) {
  RegisterControlClasses();
  std::string body = text ? text : "", title = caption ? caption : "";
  HFONT font = DialogFont("helv", 8);
  BaseUnits units = BaseUnitsOf(font);
  auto duX = [&](int px) { return (px * 4 + units.X - 1) / units.X; };
  auto duY = [&](int px) { return (px * 8 + units.Y - 1) / units.Y; };
  SIZE textPx = TextSize(font, body, GetSystemMetrics(SM_CXSCREEN) * 2 / 3);
  // The caption is drawn in its own (bold) font across the client's width: the box is
  // made wide enough for all of it.
  const int captionPx = CaptionTextWidth(title);

  std::vector<ButtonSpec> buttons = ButtonsFor(type);
  constexpr int Margin = 10, ButtonW = 40, ButtonH = 24, Gap = 8;
  int buttonsW = static_cast<int>(buttons.size()) * (ButtonW + Gap) - Gap;
  int textW = duX(textPx.cx) + 2, textH = std::max(8, duY(textPx.cy));
  int width = std::max({textW + 2 * Margin, buttonsW + 2 * Margin, duX(captionPx), 100});
  int height = Margin + textH + Margin + ButtonH + Margin;

  DialogTemplate t;
  t.Name = "MessageBox";
  t.Style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SYSMODAL | DS_ABSALIGN;
  t.ClassName = "bordlg";
  t.Caption = title.c_str();
  t.Cx = width;
  t.Cy = height;
  t.Controls.push_back(
      {"BorStatic", body.c_str(), -1, Margin, Margin, width - 2 * Margin, textH,
       WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX |
           (body.find('\r') == std::string::npos && textW + 2 * Margin < width ? SS_CENTER : SS_LEFT)});
  int x = (width - buttonsW) / 2, y = Margin + textH + Margin;
  for (std::size_t i = 0; i < buttons.size(); ++i, x += ButtonW + Gap)
    t.Controls.push_back({"BorBtn", buttons[i].text, buttons[i].id, x, y, ButtonW, ButtonH,
                          WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | (i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)});
  int result = DialogBoxIndirectParam(t, owner, BoxProc, 0);
  return result > 0 ? result : 0;
}
