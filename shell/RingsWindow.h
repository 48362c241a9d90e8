// TRingsWindow: the main program's only top-level window, full-screen and black. It owns
// the engine state (Engine: the record in force, screen geometry, mouse, side-count
// table, colour count, pens, the drawing surface of a step) and the ring set built on it,
// and turns the application's idle time into animation (IdleStep). Left click, Enter or F2: the settings dialog; right click: pause /
// resume; Escape or Q: quit; F1: the help; F11 (in a window): full screen. In screen-saver
// mode (ShellOptions.SaverMode) it takes no input at all.
//
//   auto window = std::make_unique<TRingsWindow>(nullptr, "Quorbits from Far-Away");
//   ... the application makes and shows it, then calls IdleStep whenever the queue is empty.
//
// The constructor needs BuildTables and a filled PaletteList. A palette file that is not
// there ends the program (TFatalStop, see UserMessages.h).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/EngineState.h"
#include "engine/RingSet.h"
#include "objects/TWindow.h"
#include "record/Settings.h"
#include "shell/FpsReadout.h"

inline constexpr const char* RingsClassName = "Quorbits from Far-Away";
inline constexpr const char* RingsCaption = "Quorbits from Far-Away";
// The command the F1 relay sends to a dialog waiting for input: its help.
constexpr WPARAM HelpCommand = 998;

// Runs the settings dialog modally, owned by `owner`, on `record` (the window's
// DialogSettings) and returns its end code (IDOK: take the edited record). The settings
// dialog's module provides one, and the program sets it here at start-up:
//   RunSettingsDialog = ExecSettingsDialog;
// While it is empty a left click shows no dialog and changes nothing (the window is
// still repainted).
using TSettingsDialogRunner = std::function<int(HWND owner, TSettings& record)>;
extern TSettingsDialogRunner RunSettingsDialog;

class TRingsWindow : public TWindow {
 public:
  TRingsWindow(TWindowsObject* parent, const char* title);
  // Done: the ring set, the settings file and its store, then the window.
  ~TRingsWindow() override;

  bool Running = true;
  // Two records: the one in force and the settings dialog's working copy, which becomes
  // the one in force on OK and is dropped on Cancel. The record in force lives in the
  // engine state, where the ring set reads it; Settings is the window's name for it.
  TEngineState Engine;
  TSettings& Settings = Engine.LiveSettings;
  TSettings DialogSettings{};
  std::unique_ptr<TRingSet> RingSet;  // built on Engine

  // RingsClassName, or RingsSaverClassName in screen-saver mode.
  const char* GetClassName() const override;
  // The black background brush, the program's icon and the visible cursor.
  void GetWindowClass(WNDCLASS& wc) override;
  // Sets the class cursor from Settings.HideCursor.
  void SetupWindow() override;
  // Redraws the ring set on dc with the palette and pen 0 selected.
  void Paint(HDC dc, PAINTSTRUCT& ps) override;

  // One idle step: palette rotation and, while running, one frame. True asks to be called
  // again as soon as the queue is empty; false lets the program sleep until a message.
  virtual bool IdleStep();
  // Rebuilds Engine's SidesCumulative and SidesTotal from Settings.
  void BuildSidesTable();
  // A short pause used while paused (about a millisecond per unit of n, at most 10 ms).
  static void Delay(std::int32_t n);

  // After the settings dialog ended with OK: takes DialogSettings and rebuilds the side
  // table, the palette (when another one was chosen), the pens, the ring set and the cursor.
  void ApplyDialogSettings();
  // Makes Engine's pens for Settings' draw style; reports a failure and posts the quit message.
  void MakePens();
  // Sets the class cursor from Settings.HideCursor.
  void SetCursorFromSettings();
  // Publishes the screen geometry for the host's screen, centred in its CentreArea.
  void PublishGeometry();

  TFpsReadout Fps;

  void WMLButtonDown(TMessage& msg);
  void WMRButtonDown(TMessage& msg);
  void WMMouseMove(TMessage& msg);
  void WMSysCommand(TMessage& msg);
  void WMClose(TMessage& msg);
  void WMEnterIdle(TMessage& msg);
  void WMKeyDown(TMessage& msg);
  // The screen changed size (a window resized, full screen toggled, the saver's window
  // resized): the window covers it again and the ring set is rebuilt for it.
  void WMDisplayChange(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TRingsWindow, TWindow> Responses;
};
