// TFileOpenDialog: the merge tool's file chooser, the platform's file-open dialog run as
// a dialog object. It starts in the current folder, lists the files that match the
// filter's pattern and hands back the chosen file's full path in the caller's buffer.
//
//   std::vector<char> name(MergeNameBufferSize, '\0');
//   int filterIndex = 0;
//   TFileOpenDialog dialog(this, OFN_FILEMUSTEXIST, name.data(), name.size(), MergeFilter, filterIndex);
//   int result = dialog.Execute();   // 4097 + filter index, 2 (Cancel) or -error
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "objects/TDialog.h"

// The filter of the merge tool's dialogs: description and pattern pairs, each text
// zero-terminated, the list ended by an extra zero (the literal's own).
inline constexpr char MergeFilter[] = "Quorbits SAV file\0*.sav\0The are no more   \0*.sav\0";
inline constexpr const char* FileOpenTitle = "File Open";

// Room for any path the system allows, and its terminator.
constexpr std::size_t MergeNameBufferSize = 4096 + 1;

// Execute's result from how the platform's dialog ended: a file chosen gives
// FileChosenBase + filterIndex, none gives 2 when the user cancelled (extended error 0)
// and the negated extended error otherwise.
int FileDialogResult(bool chosen, std::uint32_t filterIndex, std::uint32_t extendedError);

class TFileOpenDialog : public TDialog {
 public:
  TFileOpenDialog(TWindowsObject* parent, std::uint32_t flags, char* nameBuffer, std::size_t bufferSize,
                  const char* filter, int& filterIndex);

  // Runs the dialog modally: see FileDialogResult. The filter index the user ended with
  // goes back to the caller's variable.
  int Execute() override;
  // The result of the last Execute when it failed (negative), else 0.
  int Status = 0;

 private:
  std::uint32_t flags_;
  char* name_;
  std::size_t size_;
  const char* filter_;
  int& filterIndex_;
  std::string folder_;  // the folder the dialog starts in
};

// Runs a TFileOpenDialog for the merge window (OFN_FILEMUSTEXIST, MergeFilter, filter
// index 0, starting with an empty name in the current folder); path gets the chosen
// file's path. Returns Execute's result.
int RunFileOpenDialog(TWindowsObject* parent, std::string& path);
