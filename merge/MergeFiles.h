// The merge tool's files and what its window does with them, apart from the window:
// the two settings files (source on the left, destination on the right), their lists of
// names, and the steps of the window's three buttons. Each step returns what the window
// must show; the window only applies it to its controls.
//
//   TMergeFiles files;
//   TMergeStep step = files.ChooseFile(MergeSource, dialogResult, chosenPath);
//   for (const TFileMessage& m : step.Messages) MessageBox(HWND(), ...);
//   if (step.Label) SetWindowText(label, PathLabelFor(label, *step.Label).c_str());
//   if (step.Reload) TransferData(TF_SETDATA);
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "settings/MergeEntries.h"
#include "settings/SettingsFileFormat.h"

enum TMergeSide { MergeSource = 0, MergeDestination = 1 };

// File dialog results: a file chosen gives FileChosenBase + the filter index the user
// ended with; Cancel gives 2; a failed dialog the negated extended error code.
constexpr int FileChosenBase = 4097;
constexpr int FileDialogCancelled = 2;

inline constexpr const char* InvalidOutputText = "Invalid output file";
inline constexpr const char* NoSelectionText = "You haven't selected a setting to copy";
inline constexpr const char* MergeErrorCaption = "Error";

// What the window shows after a step.
struct TMergeStep {
  std::vector<TFileMessage> Messages;  // message boxes, in order, once the rest is shown
  std::optional<std::string> Label;    // the path the side's file label names now
  bool Reload = false;                 // refill both lists from the name lists, no selection
  int SelectDestination = -1;          // after Reload: the right list's item to select
  int SelectSource = -1;               // then the left list's
};

// The destination row to select after a copy written as entry `written` into a file whose
// reloaded list holds `listed` names: the copy itself when the list holds it, else the
// last row (the file was cut meanwhile), and none (-1) when the reload failed and the
// list is empty.
int RowOfCopy(int written, int listed);

class TMergeFiles {
 public:
  TMergeFiles() = default;

  // The names of a side's file, in file order (the lists' strings).
  TNameList& Names(TMergeSide side) { return sides_[side].Names; }
  // The path a side's names were loaded from; empty when none is loaded.
  const std::string& Path(TMergeSide side) const { return sides_[side].Path; }

  // The file dialog of a side ended with dialogResult, path in its name buffer. Cancel
  // changes nothing; a failed dialog is reported and changes nothing either. A chosen
  // file is loaded: the label names its path and the lists are refilled. A file that
  // cannot be read is reported, leaves the side's list empty and its label as it was.
  TMergeStep ChooseFile(TMergeSide side, int dialogResult, const std::string& path);

  // Copy: appends entry sourceSelection of the source (-1: none selected) to the
  // destination, whose list holds destinationCount items, then reloads the destination.
  // A failed read or write is reported and leaves the lists and files as they were.
  TMergeStep CopySetting(int sourceSelection, int destinationCount);

 private:
  struct TSide {
    std::string Path;
    TSettingsEntries File;
    TNameList Names{32, 32};
    bool CopyKept = false;  // a copy of the damaged file as it was has been kept
  };
  TSide sides_[2];
};
