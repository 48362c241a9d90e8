// The main window: construction, the responses to input, painting and destruction. The
// idle step and the settings exchange live in RingsIdle.cpp and SettingsExchange.cpp.
#include "shell/RingsWindow.h"

#include <chrono>
#include <thread>

#include "engine/Random.h"
#include "palette/PaletteCycle.h"
#include "palette/PaletteState.h"
#include "palette/Pens.h"
#include "platform/commdlg/WinHelp.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Host.h"
#include "platform/win/Icon.h"
#include "platform/win/Input.h"
#include "platform/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/Paint.h"
#include "platform/win/WindowClass.h"
#include "platform/win/WindowPos.h"
#include "settings/SettingsDialog.h"
#include "settings/MainSettingsStore.h"
#include "shell/PresetChoice.h"
#include "shell/ProgramCursors.h"
#include "shell/ShellOptions.h"
#include "shell/StartUp.h"
#include "shell/UserMessages.h"

TSettingsDialogRunner RunSettingsDialog;

const ResponseTable<TRingsWindow, TWindow> TRingsWindow::Responses{
    {OnMessage(WM_LBUTTONDOWN), &TRingsWindow::WMLButtonDown},
    {OnMessage(WM_RBUTTONDOWN), &TRingsWindow::WMRButtonDown},
    {OnMessage(WM_MOUSEMOVE), &TRingsWindow::WMMouseMove},
    {OnMessage(WM_SYSCOMMAND), &TRingsWindow::WMSysCommand},
    {OnMessage(WM_CLOSE), &TRingsWindow::WMClose},
    {OnMessage(WM_ENTERIDLE), &TRingsWindow::WMEnterIdle},
    {OnMessage(WM_KEYDOWN), &TRingsWindow::WMKeyDown},
    {OnMessage(WM_DISPLAYCHANGE), &TRingsWindow::WMDisplayChange},
};

namespace {
// The caption is fixed whatever title is passed; the clock (or --seed) seeds the random
// source before anything else of the window is made.
const char* SeededCaption() {
  SeedRandomStart();
  return RingsCaption;
}

// The first-start box: the default file is made once the user has answered it. A signal
// or a lost display that ends the box (and the program) while it is up is no answer:
// no file is made.
bool AnsweredBox(const TFileMessage& message) {
  ShowMessage(message);
  return !MessageLoopsEnded();
}
}  // namespace

TRingsWindow::TRingsWindow(TWindowsObject* parent, const char*) : TWindow(parent, SeededCaption()) {
  ShowCommand = SW_SHOWMAXIMIZED;
  Attr.Style = WS_POPUP;
  PublishGeometry();
  ShowMessages(OpenSettingsFile(SettingsFileName, AnsweredBox));  // the box first, then the file
  if (ShellOptions.Preset.empty())
    ShowMessages(ChooseStartSetting(Settings));
  else
    ShowMessages(ChoosePresetSetting(ShellOptions.Preset, Settings, ShellOptions.SaverMode));
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, Engine.NumColours, Settings.PaletteName);
  if (loaded.Fatal) FatalStop(loaded.Messages);
  ShowMessages(loaded.Messages);
  StartRandomSource(Engine.Random);
  Running = true;
  ResetCycle(Settings.PaletteCycling.Position);
  MakePens();
  BuildSidesTable();
  RingSet = std::make_unique<TRingSet>(Engine);
}

TRingsWindow::~TRingsWindow() {
  RingSet.reset();
  CloseSettingsFile();  // the store goes with the file
  DeletePens(Engine.PenTable);
}

const char* TRingsWindow::GetClassName() const { return RingsInstanceClass(); }

void TRingsWindow::PublishGeometry() {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  DisplayRect centre = HostStarted() ? Host().CentreArea() : DisplayRect{0, 0, width, height};
  if (centre.w <= 0 || centre.h <= 0 || centre.x + centre.w > width || centre.y + centre.h > height)
    centre = DisplayRect{0, 0, width, height};
  // A window spanning several displays centres the rings on the first; the radius and
  // the wander of the head are that display's.
  Engine.SetScreenGeometry(centre.w, centre.h);
  Engine.ScreenCentreX += FromInt(centre.x);
  Engine.ScreenCentreY += FromInt(centre.y);
}

void TRingsWindow::GetWindowClass(WNDCLASS& wc) {
  TWindow::GetWindowClass(wc);
  wc.hIcon = LoadIcon(ProgramInstance(), "Orvo_icon");
  wc.hbrBackground = GetStockObject(BLACK_BRUSH);
  wc.hCursor = CursorFor(false);
}

void TRingsWindow::SetupWindow() {
  TWindow::SetupWindow();
  SetCursorFromSettings();
  // A resizable window shows the program's icon where the desktop shows window icons.
  if (ShellOptions.Windowed)
    if (HostIcon image = HostIconOf(LoadIcon(ProgramInstance(), "Orvo_icon")); !image.rgba.empty())
      Host().SetHostIcon(image);
}

void TRingsWindow::SetCursorFromSettings() {
  SetClassWord(HWindow, GCW_HCURSOR, CursorFor(Settings.HideCursor != 0).value);
}

void TRingsWindow::MakePens() {
  if (!CreatePens(Engine.PenTable, PaletteHandle, PenStyleFor(Settings))) {
    ShowMessage({PensErrorText, PensErrorCaption});
    PostQuitMessage(0);
  }
}

void TRingsWindow::BuildSidesTable() { Engine.BuildSidesTable(Settings); }

void TRingsWindow::Delay(std::int32_t n) {
  // A short sleep rather than a counted loop: it gives the processor back while paused.
  if (n < 1) return;
  std::this_thread::sleep_for(std::chrono::microseconds(std::min<std::int32_t>(n, 80) * 125));
}

void TRingsWindow::Paint(HDC dc, PAINTSTRUCT&) {
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(0, 0, 0));
  SelectPalette(dc, PaletteHandle, false);
  RealizePalette(dc);
  HPEN old = SelectObject(dc, Engine.PenTable[0]);
  if (RingSet) RingSet->Redraw(dc);
  if (old) SelectObject(dc, old);
}

void TRingsWindow::WMRButtonDown(TMessage&) {
  if (!ShellOptions.SaverMode) Running = !Running;
}

void TRingsWindow::WMMouseMove(TMessage& msg) {
  if (ShellOptions.SaverMode) return;
  Engine.MouseX = FromInt(static_cast<std::int16_t>(msg.LParamLo()));
  Engine.MouseY = FromInt(static_cast<std::int16_t>(msg.LParamHi()));
}

void TRingsWindow::WMSysCommand(TMessage& msg) {
  // Refusing the screen-save command keeps the system screen saver off while we run;
  // a hack inside the saver leaves the saver's blanking alone.
  if ((msg.WParam & 0xFFF0) == SC_SCREENSAVE && !ShellOptions.SaverMode) {
    msg.Result = 0;
    return;
  }
  DefWndProc(msg);
}

void TRingsWindow::WMClose(TMessage&) {
  // The window stays until the application shuts down.
  PostQuitMessage(0);
}

void TRingsWindow::WMEnterIdle(TMessage& msg) {
  if (msg.WParam == MSGF_DIALOGBOX && GetKeyState(VK_F1) < 0)
    SendMessage(HWND(msg.LParamLo()), WM_COMMAND, HelpCommand, 0);
}

void TRingsWindow::WMKeyDown(TMessage& msg) {
  if (ShellOptions.SaverMode) return;
  switch (msg.WParam) {
    case VK_ESCAPE:
    case 'Q':
      PostQuitMessage(0);  // as the settings dialog's "Kill Quorbits" does
      break;
    case 'C':  // Ctrl+C, as display hacks quit on it
      if (GetKeyState(VK_CONTROL) < 0)
        PostQuitMessage(0);
      else
        DefWndProc(msg);
      break;
    case VK_RETURN:
    case VK_F2:
      if (!(msg.LParam & (1 << 30))) WMLButtonDown(msg);  // not again for a held key
      break;
    case VK_F1: WinHelp(HWindow, HelpFileName, HELP_INDEX, 0); break;
    case VK_F11:
      if (ShellOptions.Windowed) Host().ToggleFullScreen();
      break;
    default: DefWndProc(msg);
  }
}

void TRingsWindow::WMDisplayChange(TMessage& msg) {
  const int width = msg.LParamLo(), height = msg.LParamHi();
  SetWindowPos(HWindow, HWND_TOP, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  PublishGeometry();
  RingSet.reset();
  RingSet = std::make_unique<TRingSet>(Engine);
  InvalidateRect(HWindow, nullptr, true);
}
