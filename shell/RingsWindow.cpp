// The main window: construction, the responses to input, painting and destruction. The
// idle step and the settings exchange live in RingsIdle.cpp and SettingsExchange.cpp.
#include "shell/RingsWindow.h"

#include <chrono>
#include <thread>

#include "engine/EngineInputs.h"
#include "engine/Random.h"
#include "palette/PaletteCycle.h"
#include "palette/PaletteState.h"
#include "palette/Pens.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursor.h"
#include "platform/win/DefWindowProc.h"
#include "platform/win/Icon.h"
#include "platform/win/Input.h"
#include "platform/win/Keys.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/NonClient.h"
#include "platform/win/WindowClass.h"
#include "settings/SettingsStore.h"
#include "shell/ProgramCursors.h"
#include "shell/UserMessages.h"

TSettingsDialogRunner RunSettingsDialog;

const ResponseTable<TRingsWindow, TWindow> TRingsWindow::Responses{
    {OnMessage(WM_LBUTTONDOWN), &TRingsWindow::WMLButtonDown},
    {OnMessage(WM_RBUTTONDOWN), &TRingsWindow::WMRButtonDown},
    {OnMessage(WM_MOUSEMOVE), &TRingsWindow::WMMouseMove},
    {OnMessage(WM_SYSCOMMAND), &TRingsWindow::WMSysCommand},
    {OnMessage(WM_CLOSE), &TRingsWindow::WMClose},
    {OnMessage(WM_ENTERIDLE), &TRingsWindow::WMEnterIdle},
};

namespace {
// The caption is fixed whatever title is passed; the clock seeds the random source
// before anything else of the window is made.
const char* SeededCaption() {
  SeedFromClock();
  return RingsCaption;
}
}  // namespace

TRingsWindow::TRingsWindow(TWindowsObject* parent, const char*) : TWindow(parent, SeededCaption()) {
  ShowCommand = SW_SHOWMAXIMIZED;
  Attr.Style = WS_POPUP;
  SetScreenGeometry(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  ShowMessages(OpenSettingsFile());
  ShowMessages(ChooseStartSetting(Settings));
  TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, Settings.PaletteName);
  if (loaded.Fatal) FatalStop(loaded.Messages);
  ShowMessages(loaded.Messages);
  LiveSettings = Settings;
  Running = true;
  ResetCycle(Settings.PaletteCycling.Position);
  MakePens();
  BuildSidesTable();
  RingSet = std::make_unique<TRingSet>();
}

TRingsWindow::~TRingsWindow() {
  RingSet.reset();
  CloseSettingsFile();  // the store goes with the file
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
}

void TRingsWindow::SetCursorFromSettings() {
  SetClassWord(HWindow, GCW_HCURSOR, CursorFor(LiveSettings.HideCursor != 0).value);
}

void TRingsWindow::MakePens() {
  if (!CreatePens(PaletteHandle, PenStyleFor(LiveSettings))) {
    ShowMessage({PensErrorText, PensErrorCaption});
    PostQuitMessage(0);
  }
}

void TRingsWindow::BuildSidesTable() { ::BuildSidesTable(Settings); }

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
  HPEN old = SelectObject(dc, PenTable[0]);
  if (RingSet) RingSet->Redraw(dc);
  if (old) SelectObject(dc, old);
}

void TRingsWindow::WMRButtonDown(TMessage&) { Running = !Running; }

void TRingsWindow::WMMouseMove(TMessage& msg) {
  MouseX = FromInt(static_cast<std::int16_t>(msg.LParamLo()));
  MouseY = FromInt(static_cast<std::int16_t>(msg.LParamHi()));
}

void TRingsWindow::WMSysCommand(TMessage& msg) {
  // Refusing the screen-save command keeps the system screen saver off while we run.
  if ((msg.WParam & 0xFFF0) == SC_SCREENSAVE) {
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
