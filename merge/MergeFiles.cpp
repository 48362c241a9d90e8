#include "merge/MergeFiles.h"

namespace {

void Report(TMergeStep& step, std::string text) { step.Messages.push_back({std::move(text), MergeErrorCaption}); }

void Append(TMergeStep& step, const std::vector<TFileMessage>& messages) {
  step.Messages.insert(step.Messages.end(), messages.begin(), messages.end());
}

}  // namespace

TMergeStep TMergeFiles::ChooseFile(TMergeSide side, int dialogResult, const std::string& path) {
  TMergeStep step;
  if (dialogResult == FileDialogCancelled) return step;
  if (dialogResult < FileChosenBase || path.empty()) {
    Report(step, "The file dialog failed (error " + std::to_string(-dialogResult) + ")");
    return step;
  }
  TSide& s = sides_[side];
  TEntriesLoad load = s.File.LoadNames(path, s.Names);
  Append(step, load.Messages);
  s.Path = load.Ok ? path : std::string();
  s.CopyKept = false;
  if (load.Ok) step.Label = path;
  step.Reload = true;  // the side's list shows what was read, even nothing
  return step;
}

int RowOfCopy(int written, int listed) {
  // The copy itself; another program may have appended after it meanwhile.
  return written < listed ? written : listed - 1;
}

TMergeStep TMergeFiles::CopySetting(int sourceSelection, int destinationCount) {
  TMergeStep step;
  TSide& source = sides_[MergeSource];
  TSide& dest = sides_[MergeDestination];
  // A destination must have been chosen and hold at least one setting.
  if (destinationCount <= 0 || dest.Path.empty()) {
    Report(step, InvalidOutputText);
    return step;
  }
  if (sourceSelection < 0) {
    Report(step, NoSelectionText);
    return step;
  }
  TRawEntry entry;
  TSettingsResult read = source.File.ReadEntry(sourceSelection, entry);
  if (!read.Ok) {
    Report(step, read.Message);
    return step;
  }
  TSettingsResult write = WriteEntry(dest.Path, -1, entry.Name, entry.Record, &dest.CopyKept);
  if (!write.Message.empty()) Report(step, write.Message);  // a failure, or a note on the copy
  if (!write.Ok) return step;
  TEntriesLoad load = dest.File.LoadNames(dest.Path, dest.Names);
  Append(step, load.Messages);
  if (!load.Ok) dest.Path.clear();
  step.Reload = true;
  step.SelectDestination = RowOfCopy(write.Index, dest.Names.Count());
  step.SelectSource = sourceSelection;
  return step;
}
