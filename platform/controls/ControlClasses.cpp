// Registers the control classes and the grey dialog class.
#include <initializer_list>

#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/Dialog.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Static.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/NonClient.h"
#include "platform/win/WindowClass.h"

namespace {

void Register(const char* name, WNDPROC proc, std::uint16_t style = 0, const char* cursor = IDC_ARROW,
              HBRUSH background = HBRUSH()) {
  WNDCLASS existing;
  if (GetClassInfo(name, &existing)) return;
  WNDCLASS wc;
  wc.style = style;
  wc.lpfnWndProc = proc;
  wc.hCursor = LoadCursor(nullptr, cursor);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  RegisterClass(wc);
}

}  // namespace

void RegisterControlClasses() {
  // Frames, captions and scroll bars follow the same UI scale as the dialog fonts.
  SetNonClientScale(UiScale() * 100);
  for (const char* name : {ButtonClass, BorBtnClass, BorCheckClass, BorRadioClass}) Register(name, ButtonProc);
  Register(ScrollBarClass, ScrollBarProc);
  Register(ListBoxClass, ListBoxProc, CS_DBLCLKS);
  Register(EditClass, EditProc, CS_DBLCLKS, IDC_IBEAM);
  Register(StaticClass, StaticProc);
  Register(BorStaticClass, StaticProc);
  Register(BorShadeClass, ShadeProc);
  Register(ComboBoxClass, ComboBoxProc);
  // The grey dialog: light grey background, the default dialog procedure.
  static HBRUSH grey = CreateSolidBrush(PALETTEINDEX(7));
  Register(BorDlgClass, DefDlgProc, 0, IDC_ARROW, grey);
}
