// The help viewer window: a caption, the text in a fixed-pitch font, a vertical scroll
// bar and a Close button. One viewer at a time; see WinHelp.h.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/commdlg/HelpText.h"
#include "platform/commdlg/WinHelp.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/DialogUnits.h"
#include "platform/controls/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/text/Font.h"
#include "platform/text/Text.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/Wheel.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"

namespace {

// Shows a help text in one window at a time, scrolled by whole lines. WinHelp finds and reads the
// file and hands its lines to OpenViewer, which refills the open window or measures the font and
// builds a new one. ViewerProc then turns the bar, keys and wheel into calls that end in ScrollTo,
// and Paint draws from the line ScrollTo left on top. They all share the one record State returns;
// WM_DESTROY sets it back to its defaults, so the next call starts afresh.
constexpr const char* ViewerClass = "QuorbsHelpViewer";
constexpr int BarId = 100;
constexpr int Columns = 80, Rows = 30;

struct Viewer {
  HWND Window, Bar, Close;
  HFONT Font;
  std::vector<std::string> Lines;
  // Index in Lines of the first line drawn; ScrollTo keeps it within 0..MaxTop.
  int Top = 0;
  int LineHeight = 13, CharWidth = 7, Margin = 6;
  // Whole lines that fit in TextArea, at least 1; a page step and MaxTop are reckoned from it.
  int Visible = 1;
  int WheelRest = 0;  // part of a wheel notch still to come (WheelNotches)
  RECT TextArea;
};

Viewer& State() {
  static Viewer viewer;
  return viewer;
}

// The last top line that still fills the text area: 100 lines with 30 visible give 70. A text
// shorter than the area gives 0, so ScrollTo's clamp has a valid range.
int MaxTop(const Viewer& v) { return std::max(0, static_cast<int>(v.Lines.size()) - v.Visible); }

// Takes any line number and clamps it, so callers may overshoot either end. When the top does not
// change, neither the bar nor the text is touched.
void ScrollTo(Viewer& v, int top) {
  top = std::clamp(top, 0, MaxTop(v));
  if (top == v.Top) return;
  v.Top = top;
  SetScrollPos(v.Bar, SB_CTL, top, true);
  InvalidateRect(v.Window, &v.TextArea, true);
}

void Scroll(Viewer& v, WPARAM code, int thumb) {
  switch (code) {
    case SB_LINEUP: ScrollTo(v, v.Top - 1); break;
    case SB_LINEDOWN: ScrollTo(v, v.Top + 1); break;
    // A page keeps one line of the old view for the reader: 30 visible lines move by 29. The lower
    // bound of 1 lets a window of a single line still page.
    case SB_PAGEUP: ScrollTo(v, v.Top - std::max(1, v.Visible - 1)); break;
    case SB_PAGEDOWN: ScrollTo(v, v.Top + std::max(1, v.Visible - 1)); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: ScrollTo(v, thumb); break;
    case SB_TOP: ScrollTo(v, 0); break;
    case SB_BOTTOM: ScrollTo(v, MaxTop(v)); break;
    default: break;
  }
}

void Paint(Viewer& v) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(v.Window, &ps);
  HFONT old = v.Font ? SelectObject(dc, v.Font) : HFONT();
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  int y = v.TextArea.top;
  // Starts at the top line and stops at the area's bottom; a line that fits only in part gets a
  // rectangle cut off there, so it stays clear of the button.
  for (int i = v.Top; i < static_cast<int>(v.Lines.size()) && y < v.TextArea.bottom; ++i, y += v.LineHeight) {
    RECT line{v.TextArea.left, y, v.TextArea.right, std::min(y + v.LineHeight, v.TextArea.bottom)};
    DrawText(dc, v.Lines[static_cast<std::size_t>(i)].c_str(), -1, &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  }
  if (old) SelectObject(dc, old);
  EndPaint(v.Window, &ps);
}

bool Key(Viewer& v, WPARAM key) {
  switch (key) {
    case VK_UP: Scroll(v, SB_LINEUP, 0); return true;
    case VK_DOWN: Scroll(v, SB_LINEDOWN, 0); return true;
    case VK_PRIOR: Scroll(v, SB_PAGEUP, 0); return true;
    case VK_NEXT: Scroll(v, SB_PAGEDOWN, 0); return true;
    case VK_HOME: Scroll(v, SB_TOP, 0); return true;
    case VK_END: Scroll(v, SB_BOTTOM, 0); return true;
    case VK_ESCAPE: DestroyWindow(v.Window); return true;
    default: return false;
  }
}

LRESULT ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer& v = State();
  // Until OpenViewer has stored the new handle, and again after WM_DESTROY has cleared it,
  // messages take the default path and leave the shared record alone.
  if (hwnd != v.Window) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: Paint(v); return 0;
    case WM_VSCROLL:
      Scroll(v, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
      if (wParam == SB_ENDSCROLL) SetFocus(v.Window);  // keys come back to the text
      return 0;
    case WM_KEYDOWN:
      if (Key(v, wParam)) return 0;
      break;
    case WM_MOUSEWHEEL:  // over the text, its bar or the button
      ScrollTo(v, v.Top - WheelScrollLines * WheelNotches(v.WheelRest, wParam));
      return 0;
    case WM_COMMAND:
      // The Close button is created with the id IDCANCEL, so its click ends here.
      if (wParam == IDCANCEL || wParam == IDOK) {
        DestroyWindow(v.Window);
        return 0;
      }
      break;
    case WM_DESTROY: {
      // The handle is copied first because the reset wipes it from the record, and the font still
      // has to be deleted.
      HFONT font = v.Font;
      v = Viewer{};
      if (font) DeleteObject(font);
      return 0;
    }
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

bool EnsureClass() {
  WNDCLASS existing;
  if (GetClassInfo(ViewerClass, &existing)) return true;
  WNDCLASS wc;
  wc.lpfnWndProc = ViewerProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetStockBrush(WHITE_BRUSH);
  wc.lpszClassName = ViewerClass;
  return RegisterClass(wc);
}

// Runs before the window exists, since the window's size depends on the result; hence the DC of no
// window. If the metrics cannot be read, the defaults stay. Both values are at least 1: OpenViewer
// divides by LineHeight and Paint steps by it.
void Measure(Viewer& v) {
  HDC dc = GetDC(HWND());
  HFONT old = v.Font ? SelectObject(dc, v.Font) : HFONT();
  TEXTMETRIC tm;
  if (GetTextMetrics(dc, &tm)) {
    v.LineHeight = std::max(1, tm.tmHeight + tm.tmExternalLeading);
    v.CharWidth = std::max(1, tm.tmAveCharWidth);
  }
  if (old) SelectObject(dc, old);
  ReleaseDC(HWND(), dc);
}

bool OpenViewer(const std::string& path, std::vector<std::string> lines) {
  Viewer& v = State();
  // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is kept.
  std::string caption = "Help: " + path.substr(path.rfind('/') + 1);
  if (v.Window && IsWindow(v.Window)) {
    v.Lines = std::move(lines);
    // No valid top is -1, so ScrollTo below cannot return early, and the bar goes to 0 even if the
    // old text already stood there.
    v.Top = -1;
    SetScrollRange(v.Bar, SB_CTL, 0, MaxTop(v), false);
    ScrollTo(v, 0);
    SetWindowText(v.Window, caption.c_str());
    InvalidateRect(v.Window, nullptr, true);
    BringWindowToTop(v.Window);
    SetFocus(v.Window);
    return true;
  }
  RegisterControlClasses();
  if (!EnsureClass()) return false;
  int scale = UiScale();
  v.Font = CreateFont(-12 * scale, FW_NORMAL, "Courier");
  Measure(v);
  v.Margin = 6 * scale;
  int barWidth = GetSystemMetrics(SM_CXVSCROLL);
  int buttonH = 24 * scale, buttonW = 64 * scale;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  int frame = 2 * GetSystemMetrics(SM_CXDLGFRAME);
  // Room for 80 columns and 30 rows, but never more than the screen holds.
  int clientW = std::min(screenW - frame - 8, Columns * v.CharWidth + 2 * v.Margin + barWidth);
  int clientH = std::min(screenH - frame - GetSystemMetrics(SM_CYCAPTION) - 8,
                         Rows * v.LineHeight + 3 * v.Margin + buttonH);
  int w = clientW + frame, h = clientH + frame + GetSystemMetrics(SM_CYCAPTION);
  v.Window = CreateWindow(ViewerClass, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, (screenW - w) / 2,
                          (screenH - h) / 2, w, h, HWND(), 0);
  if (!v.Window) {
    if (v.Font) DeleteObject(v.Font);
    v = Viewer{};
    return false;
  }
  RECT client;
  GetClientRect(v.Window, &client);
  int textBottom = client.bottom - buttonH - 2 * v.Margin;
  v.TextArea = RECT{v.Margin, v.Margin, client.right - barWidth - v.Margin, textBottom};
  v.Visible = std::max(1, v.TextArea.Height() / v.LineHeight);
  v.Lines = std::move(lines);
  v.Bar = CreateWindow(ScrollBarClass, "", WS_CHILD | WS_VISIBLE | SBS_VERT, client.right - barWidth, 0, barWidth,
                       textBottom + v.Margin, v.Window, BarId);
  v.Close = CreateWindow(BorBtnClass, "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                         client.right - buttonW - v.Margin, client.bottom - buttonH - v.Margin, buttonW, buttonH,
                         v.Window, IDCANCEL);
  // MaxTop needs both Lines and Visible, so the range is set only after them.
  SetScrollRange(v.Bar, SB_CTL, 0, MaxTop(v), false);
  SetScrollPos(v.Bar, SB_CTL, 0, false);
  ShowWindow(v.Window, SW_SHOW);
  SetFocus(v.Window);
  return true;
}

}  // namespace

HWND HelpViewerWindow() { return IsWindow(State().Window) ? State().Window : HWND(); }

int HelpViewerTopLine() { return HelpViewerWindow() ? State().Top : 0; }

// HELP_QUIT succeeds even when no viewer is open. Otherwise the text is read before the viewer is
// touched, so a file that cannot be found or read gives a message and false, and a viewer already
// open keeps its text.
bool WinHelp(HWND hwnd, const char* helpFile, UINT command, std::uint32_t) {
  if (command == HELP_QUIT) {
    if (HWND open = HelpViewerWindow()) DestroyWindow(open);
    return true;
  }
  std::string name = helpFile ? helpFile : "";
  std::optional<std::string> path = helptext::FindHelpFile(name);
  std::optional<std::vector<std::string>> lines;
  if (path) lines = helptext::ReadHelpLines(*path);
  if (!lines) {
    std::string text = "Cannot open the help file\r" + (name.empty() ? std::string("(no name)") : name) +
                       "\rIt was looked for in the current folder and beside the program.";
    MessageBox(hwnd, text.c_str(), "Help", MB_OK);
    return false;
  }
  return OpenViewer(*path, std::move(*lines));
}
