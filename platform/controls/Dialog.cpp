// Dialogs: made from templates, run modally, ended; the default dialog procedure.
#include "platform/controls/Dialog.h"

#include <cstdio>
#include <unordered_map>

#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogManager.h"
#include "platform/controls/DialogRecord.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/Painter.h"
#include "platform/gdi/Gdi.h"
#include "platform/res/Resources.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Input.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/ModalLoop.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

namespace {

// Owns the records, keyed by handle value. A pointer from FindDialogRecord stays good only until
// WM_DESTROY erases the entry, so code that has run a dialog procedure looks the record up again.
std::unordered_map<std::uint16_t, std::unique_ptr<DialogRecord>>& Records() {
  static std::unordered_map<std::uint16_t, std::unique_ptr<DialogRecord>> records;
  return records;
}

// The dialog's class: the template's own when it is registered, else the grey one.
const char* ClassFor(const DialogTemplate& t) {
  const char* name = t.ClassName && *t.ClassName ? t.ClassName : BorDlgClass;
  WNDCLASS info;
  if (GetClassInfo(name, &info)) return name;
  std::fprintf(stderr, "dialog class \"%s\" is not registered; using \"%s\"\n", name, BorDlgClass);
  return BorDlgClass;
}

HWND FirstTabStop(HWND dialog) { return GetNextDlgTabItem(dialog, HWND(), false); }

bool Inside(HWND dialog, HWND w) { return w && IsChild(dialog, w); }

// The focus comes back to the control that had it; the first time (the dialog was made
// hidden, so it is shown before its controls can take the focus) it goes to the first
// tab stop as the dialog manager gives it, an edit field's text selected.
void FocusSaved(HWND dialog, DialogRecord& r) {
  // The remembered control may have been destroyed, disabled or hidden since it lost the focus;
  // any of these sends the focus to the first tab stop instead.
  if (Inside(dialog, r.lastFocus) && IsWindowEnabled(r.lastFocus) && IsWindowVisible(r.lastFocus))
    SetFocus(r.lastFocus);
  else
    SetDialogFocus(FirstTabStop(dialog));
}

}  // namespace

DialogRecord* FindDialogRecord(HWND dialog) {
  // Tests the window before the table, so an entry left under a dead handle is not handed out.
  if (!IsWindow(dialog)) return nullptr;
  auto it = Records().find(dialog.value);
  return it == Records().end() ? nullptr : it->second.get();
}

bool IsDialog(HWND hwnd) { return FindDialogRecord(hwnd) != nullptr; }

void SetDialogResult(HWND dialog, LRESULT result) {
  if (DialogRecord* r = FindDialogRecord(dialog)) r->msgResult = result;
}

DLGPROC SetDialogProc(HWND dialog, DLGPROC proc) {
  DialogRecord* r = FindDialogRecord(dialog);
  if (!r) return nullptr;
  DLGPROC old = r->proc;
  r->proc = proc;
  return old;
}

HFONT GetDialogFont(HWND dialog) {
  DialogRecord* r = FindDialogRecord(dialog);
  return r ? r->font : HFONT();
}

HWND CreateDialogIndirectParam(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  RegisterControlClasses();
  HFONT font = DialogFont(t.FontName, t.PointSize);
  BaseUnits units = BaseUnitsOf(font);
  // The window is made hidden whatever the template says, so the controls and WM_INITDIALOG come
  // before anything shows; WS_VISIBLE is read again from t.Style at the end.
  DWORD style = (t.Style | WS_POPUP) & ~(WS_VISIBLE | WS_CHILD | WS_SYSMENU);
  // The place and the size are rounded each on its own, so the client is exactly the
  // template's size (MapDialogRect of 0, 0, Cx, Cy) wherever the dialog sits.
  RECT place = DialogUnitsToPixels(RECT{t.X, t.Y, t.X, t.Y}, units);
  RECT size = DialogUnitsToPixels(RECT{0, 0, t.Cx, t.Cy}, units);
  RECT client{place.left, place.top, place.left + size.right, place.top + size.bottom};
  FrameSizes f = FrameFor(style);
  // The template describes the client area, so the frame is added around it. With a client left of
  // 40, a width of 200 and side frames of 3, x becomes 37 and the window width 206.
  int x = client.left - f.left, y = client.top - f.top;
  if (!(t.Style & DS_ABSALIGN) && owner) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    x += origin.x;
    y += origin.y;
  }
  // Ownership goes to the top-level window, while the position above is measured from the client
  // area of the window actually passed.
  HWND ownerTop = owner ? GetTopLevelWindow(owner) : HWND();
  HWND d = CreateWindow(ClassFor(t), t.Caption ? t.Caption : "", style, x, y, client.Width() + f.left + f.right,
                        client.Height() + f.top + f.bottom, ownerTop, 0);
  if (!d) {
    std::fprintf(stderr, "dialog \"%s\" could not be made\n", t.Name ? t.Name : "");
    return HWND();
  }
  // The record exists only after CreateWindow returns, so messages sent during creation find none
  // in DefDlgProc and get the default handling.
  auto record = std::make_unique<DialogRecord>();
  record->font = font;
  // Moving the unique_ptr into the table does not move the record itself, so this reference stays
  // valid.
  DialogRecord& r = *record;
  Records()[d.value] = std::move(record);

  for (const ControlTemplate& c : t.Controls) {
    // Both corners are converted, not the size on its own, so two controls that share an edge in
    // dialog units share it in pixels too, without a gap or overlap from rounding.
    RECT rc = DialogUnitsToPixels(RECT{c.X, c.Y, c.X + c.Cx, c.Y + c.Cy}, units);
    HWND item = CreateWindow(c.ClassName, c.Text ? c.Text : "", c.Style | WS_CHILD, rc.left, rc.top, rc.Width(),
                             rc.Height(), d, static_cast<UINT>(c.Id));
    if (!item) {
      std::fprintf(stderr, "dialog \"%s\": control %d of class \"%s\" could not be made\n", t.Name ? t.Name : "", c.Id,
                   c.ClassName);
      DestroyWindow(d);
      return HWND();
    }
    SendMessage(item, WM_SETFONT, font.value, 0);
    // The style bits mean a default push button only for button classes, hence the class test. If
    // several controls qualify, the last one in the template sets the default id.
    if ((c.Style & BS_TYPEMASK) == BS_DEFPUSHBUTTON && (c.Style & BS_BITMAP) == 0 &&
        (std::string_view(c.ClassName) == "button" || std::string_view(c.ClassName) == "BorBtn"))
      r.defId = static_cast<WPARAM>(c.Id);
  }
  // Set only now, so the procedure sees none of the messages caused by making the controls;
  // WM_INITDIALOG is its first. That call is made directly, and its return value decides the focus
  // instead of passing through msgResult. Without a procedure the first tab stop gets the focus.
  r.proc = proc;
  HWND first = FirstTabStop(d);
  LRESULT focusIt = r.proc ? r.proc(d, WM_INITDIALOG, first.value, param) : 1;
  // The procedure may destroy the dialog during WM_INITDIALOG. From here on r may dangle, which is
  // why the record is looked up afresh below.
  if (!IsWindow(d)) return HWND();
  if (focusIt && first) SetDialogFocus(first);
  // Remembers the control focused now, whether chosen here or by the procedure, so that a later
  // activation returns to it.
  if (DialogRecord* again = FindDialogRecord(d); again && Inside(d, GetFocus())) again->lastFocus = GetFocus();
  if (t.Style & WS_VISIBLE) ShowWindow(d, SW_SHOW);
  return d;
}

HWND CreateDialogParam(const char* name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = name ? FindDialogTemplate(name) : nullptr;
  if (!t) {
    std::fprintf(stderr, "no dialog template \"%s\"\n", name ? name : "(null)");
    return HWND();
  }
  return CreateDialogIndirectParam(*t, owner, proc, param);
}

int DialogBoxIndirectParam(const DialogTemplate& t, HWND owner, DLGPROC proc, LPARAM param) {
  // The top-level window is also what gets passed on for creation, so a modal dialog's X and Y
  // count from that window's client area, even when owner is a child.
  HWND ownerTop = owner ? GetTopLevelWindow(owner) : HWND();
  HWND d = CreateDialogIndirectParam(t, ownerTop, proc, param);
  DialogRecord* r = FindDialogRecord(d);
  // Covers both a failed creation and a dialog destroyed by its own WM_INITDIALOG.
  if (!r) return -1;
  r->modal = true;
  std::shared_ptr<ModalRun> run = r->run;  // outlives the dialog's record
  // EndDialog may already have been called during WM_INITDIALOG; the loop is then skipped and its
  // code returned.
  if (!run->ended) {
    ShowWindow(d, SW_SHOW);
    RunModalLoop(d, ownerTop, run->ended, [d](MSG& m) { return IsDialogMessage(d, &m); });
  }
  if (IsWindow(d)) DestroyWindow(d);
  // The owner may have been destroyed or hidden while the loop ran, so it is checked before being
  // activated.
  if (ownerTop && IsWindow(ownerTop) && IsWindowVisible(ownerTop)) SetActiveWindow(ownerTop);
  return run->ended ? run->result : 0;
}

int DialogBoxParam(const char* name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* t = name ? FindDialogTemplate(name) : nullptr;
  if (!t) {
    std::fprintf(stderr, "no dialog template \"%s\"\n", name ? name : "(null)");
    return -1;
  }
  return DialogBoxIndirectParam(*t, owner, proc, param);
}

// Only records the end and the code; DialogBoxIndirectParam destroys a modal dialog once its loop
// stops. A modeless dialog keeps its window and record, so IsDialogEnded stays true until it is
// destroyed.
bool EndDialog(HWND dialog, int result) {
  DialogRecord* r = FindDialogRecord(dialog);
  if (!r) return false;
  r->run->ended = true;
  r->run->result = result;
  if (!r->modal) ShowWindow(dialog, SW_HIDE);
  return true;
}

bool IsDialogEnded(HWND dialog) {
  DialogRecord* r = FindDialogRecord(dialog);
  return r && r->run->ended;
}

LRESULT DefDlgProc(HWND d, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogRecord* r = FindDialogRecord(d);
  if (r && r->proc) {
    // A message sent to the same dialog from inside the procedure clears this again, so
    // SetDialogResult belongs after any such calls.
    r->msgResult = 0;
    BOOL handled = r->proc(d, message, wParam, lParam);
    r = FindDialogRecord(d);  // the procedure may have destroyed the dialog
    if (message == WM_DESTROY) Records().erase(d.value);
    if (handled) return r ? r->msgResult : 0;
  } else if (message == WM_DESTROY) {
    Records().erase(d.value);
  }
  switch (message) {
    case WM_ERASEBKGND: {
      RECT c;
      GetClientRect(d, &c);
      FillSolid(HDC(wParam), c, FaceColour);
      return 1;
    }
    // Closing becomes a cancel command that the procedure can handle. Returning here keeps
    // DefWindowProc from seeing WM_CLOSE, so the dialog stays open unless the procedure ends it.
    case WM_CLOSE: SendMessage(d, WM_COMMAND, IDCANCEL, MAKELPARAM(0, 0)); return 0;
    // The high word marks a real answer, so an id of 0 differs from having no record: id 1 gives
    // 0x534B0001.
    case DM_GETDEFID: return r ? MAKELPARAM(r->defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      if (r) {
        r->defId = wParam;
        // Repaints all direct children, since both the old and the new default button may change
        // their look.
        for (HWND c = GetWindow(d, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) InvalidateRect(c, nullptr, false);
      }
      return 1;
    case WM_ACTIVATE:
      if (!r) break;
      // Losing activation saves the focused control and gaining it restores that one, unless the
      // focus is already inside the dialog, where it is left alone.
      if (wParam == WA_INACTIVE) {
        if (Inside(d, GetFocus())) r->lastFocus = GetFocus();
      } else if (!Inside(d, GetFocus())) {
        FocusSaved(d, *r);
      }
      return 0;
    case WM_SETFOCUS:
      // The dialog window does not keep the focus itself but hands it on to a control.
      if (r) FocusSaved(d, *r);
      return 0;
    case WM_COMMAND: return 0;
    default: break;
  }
  return DefWindowProc(d, message, wParam, lParam);
}
