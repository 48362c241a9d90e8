// TMergeWindow: the merge tool's only window, a dialog used as the main window. The left
// list shows the names of a source settings file, the right list those of a destination
// file; "Copy" appends the setting selected on the left to the destination, byte for
// byte, and reloads the right list. OK closes the tool.
//
//   app.MainWindow = std::make_unique<TMergeWindow>(nullptr, "DLG_MERGE");
#pragma once

#include <string>

#include "merge/MergeFiles.h"
#include "objects/TDlgWindow.h"
#include "objects/TDragListBox.h"
#include "objects/TStatic.h"
#include "resources/MergeDialogIds.h"
#include "record/Settings.h"

// The window class that names the tool (a second start looks for it).
inline constexpr const char* MergeClassName = "dlg_merge";
inline constexpr const char* MergeIconName = "Orvo_icon";

class TMergeWindow : public TDlgWindow {
 public:
  TMergeWindow(TWindowsObject* parent, const char* resourceName);

  // The transfer buffer: [0] the left list, [1] the right list.
  TSettingChoice Choices[2];
  TDragListBox* SourceList;
  TDragListBox* DestList;
  TStatic* SourceLabel;
  TStatic* DestLabel;
  // The two files and their names (Choices[i].Strings names Files.Names(i)).
  TMergeFiles Files;

  // Files to open as the window appears, as though chosen with its buttons (the command
  // line's SOURCE and DEST); empty ones are left to the user.
  std::string StartFiles[2];

  const char* GetClassName() const override { return MergeClassName; }
  // Asks for StartFiles to be opened once the window is shown (OpenStartFiles).
  void SetupWindow() override;
  // Opens StartFiles, once (they are emptied). Only now: a message box about one of them
  // shown before the window would be the first window shown, and the host window would
  // take the box's size.
  void OpenStartFiles(TMessage& msg);
  // The dialog window's class with the tool's icon.
  void GetWindowClass(WNDCLASS& wc) override;

  void SelectSource(TMessage& msg);
  void SelectDestination(TMessage& msg);
  void CopySetting(TMessage& msg);

  const TResponseTable& GetResponseTable() const override { return Responses; }
  static const ResponseTable<TMergeWindow, TDialog> Responses;

 private:
  void SelectFile(TMergeSide side);
  // Shows a step's outcome: the label, the lists and their selections, then its messages.
  void Show(const TMergeStep& step, TMergeSide side);
};
