#include "merge/FileOpenDialog.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "merge/MergeFiles.h"
#include "platform/commdlg/CommDlg.h"
#include "platform/win/NonClient.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"

namespace {

// The dialog's own procedure, seeing its messages first: it only places the dialog,
// centred over its owner and inside the screen (the tool's host window is just the
// size of the tool, and the template would put the dialog's caption above it).
BOOL PlaceOverOwner(HWND dialog, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return 0;
  RECT d, o;
  HWND owner = GetWindow(dialog, GW_OWNER);
  if (!GetWindowRect(dialog, &d)) return 0;
  if (!owner || !GetWindowRect(owner, &o)) o = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  auto place = [](int centre, int size, int screen) { return std::max(0, std::min(centre - size / 2, screen - size)); };
  int x = place((o.left + o.right) / 2, d.Width(), GetSystemMetrics(SM_CXSCREEN));
  int y = place((o.top + o.bottom) / 2, d.Height(), GetSystemMetrics(SM_CYSCREEN));
  MoveWindow(dialog, x, y, d.Width(), d.Height(), true);
  return 0;
}

}  // namespace

int FileDialogResult(bool chosen, std::uint32_t filterIndex, std::uint32_t extendedError) {
  if (chosen) return FileChosenBase + static_cast<int>(std::min<std::uint32_t>(filterIndex, 0xFFFF));
  if (extendedError == 0) return FileDialogCancelled;
  return -static_cast<int>(std::min<std::uint32_t>(extendedError, 0x7FFF));
}

TFileOpenDialog::TFileOpenDialog(TWindowsObject* parent, std::uint32_t flags, char* nameBuffer, std::size_t bufferSize,
                                 const char* filter, int& filterIndex)
    : TDialog(parent, nullptr), flags_(flags), name_(nameBuffer), size_(bufferSize), filter_(filter),
      filterIndex_(filterIndex) {
  // A name given in the buffer is made a full path: its folder is where the dialog
  // starts and only the name stays in the buffer. No name: the current folder.
  std::error_code ec;
  std::filesystem::path start = std::filesystem::current_path(ec);
  if (name_ && size_ > 0) {
    name_[size_ - 1] = '\0';
    if (name_[0] != '\0') {
      std::filesystem::path full = std::filesystem::absolute(name_, ec);
      if (!ec) {
        start = full.parent_path();
        std::string leaf = full.filename().string();
        std::size_t n = std::min(leaf.size(), size_ - 1);
        std::memcpy(name_, leaf.data(), n);
        name_[n] = '\0';
      }
    }
  }
  folder_ = start.string();
}

int TFileOpenDialog::Execute() {
  OPENFILENAME ofn;
  ofn.hwndOwner = OwnerWindow();
  ofn.lpstrFilter = filter_;
  ofn.nFilterIndex = static_cast<std::uint32_t>(std::max(filterIndex_, 0));
  ofn.lpstrFile = name_;
  ofn.nMaxFile = static_cast<std::uint32_t>(std::min<std::size_t>(size_, 0xFFFFFFFFu));
  ofn.lpstrInitialDir = folder_.empty() ? nullptr : folder_.c_str();
  ofn.lpstrTitle = FileOpenTitle;
  ofn.Flags = flags_ | OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = PlaceOverOwner;
  ofn.lpTemplateName = "#32520";
  bool chosen = GetOpenFileName(&ofn);
  int result = FileDialogResult(chosen, ofn.nFilterIndex, chosen ? 0 : CommDlgExtendedError());
  if (chosen) filterIndex_ = static_cast<int>(ofn.nFilterIndex);
  Status = result < 0 ? result : 0;
  return result;
}

int RunFileOpenDialog(TWindowsObject* parent, std::string& path) {
  std::vector<char> name(MergeNameBufferSize, '\0');
  int filterIndex = 0;
  TFileOpenDialog dialog(parent, OFN_FILEMUSTEXIST, name.data(), name.size(), MergeFilter, filterIndex);
  int result = dialog.Execute();
  path = result >= FileChosenBase ? std::string(name.data()) : std::string();
  return result;
}
