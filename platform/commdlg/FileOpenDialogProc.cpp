// The window side of the file-open dialog: fills the controls of template 32520 from the
// logic in FileChooser and reacts to the user. See CommDlg.h for the contract.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/commdlg/CommDlg.h"
#include "platform/commdlg/FileChooser.h"
#include "platform/controls/ControlMessages.h"
#include "platform/controls/MessageBox.h"
#include "platform/res/Resources.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Window.h"

using namespace filedlg;

namespace {

// One value for the whole program, cleared at the start of each GetOpenFileName call.
DWORD lastError = 0;

// The state of one running dialog. It lives on GetOpenFileName's stack while the two maps below
// hold bare pointers to it, so no entry may outlast that call: GetOpenFileName erases the one in
// Starting, WM_DESTROY the one in Open.
struct OpenState {
  OPENFILENAME* Ofn = nullptr;
  std::vector<FilterPair> Filters;
  std::vector<std::string> Roots;
  std::string Folder;
  std::string Pattern;
  std::string StartName;
  bool Chosen = false;
};

// States whose window is not known yet, by the key passed as the dialog's lParam. WM_INITDIALOG
// looks the state up here and enters it in Open under the window's value, where later messages
// find it.
std::unordered_map<LPARAM, OpenState*>& Starting() {
  static std::unordered_map<LPARAM, OpenState*> starting;
  return starting;
}
std::unordered_map<std::uint16_t, OpenState*>& Open() {
  static std::unordered_map<std::uint16_t, OpenState*> open;
  return open;
}
LPARAM lastKey = 0;

void ShowRefusal(HWND dialog, const std::string& text) { MessageBox(dialog, text.c_str(), "Open", MB_OK); }

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  int length = GetWindowTextLength(item);
  std::vector<char> buffer(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  GetWindowText(item, buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

std::string ListText(HWND dialog, int id, int index) {
  int length = static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0));
  // A negative length is taken as no such item. Without the test, -1 would make a buffer of 0
  // bytes with no room for a terminator.
  if (length < 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
  SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), PtrParam(buffer.data()));
  return buffer.data();
}

int ListSelection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, LB_GETCURSEL, 0, 0)); }

// Shows `folder` with the current pattern; false (and a message) when it cannot be read,
// and the dialog keeps showing the folder it had.
bool ShowFolder(HWND dialog, OpenState& s, const std::string& folder) {
  // Read before the state or a control changes, so a failure leaves the old view whole.
  FolderListing listing = ListFolder(folder, s.Pattern);
  if (!listing.Error.empty()) {
    ShowRefusal(dialog, listing.Error);
    return false;
  }
  // folder may be s.Folder itself, as when the file type changes; that self-assignment does no
  // harm.
  s.Folder = folder;
  SendDlgItemMessage(dialog, lst1, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : listing.Files)
    SendDlgItemMessage(dialog, lst1, LB_ADDSTRING, 0, PtrParam(name.c_str()));
  SendDlgItemMessage(dialog, lst2, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : listing.Folders)
    SendDlgItemMessage(dialog, lst2, LB_ADDSTRING, 0, PtrParam(name.c_str()));
  SetDlgItemText(dialog, stc1, s.Folder.c_str());
  // The drives box shows the root the folder lies under.
  int drive = 0;
  // Entry 0 is "/" and stays the answer unless another root holds the folder. The added '/' keeps
  // "/home/ab" from counting as part of "/home/a".
  for (std::size_t i = 0; i < s.Roots.size(); ++i)
    if (s.Roots[i] != "/" && (folder == s.Roots[i] || folder.rfind(s.Roots[i] + "/", 0) == 0))
      drive = static_cast<int>(i);
  SendDlgItemMessage(dialog, cmb2, CB_SETCURSEL, static_cast<WPARAM>(drive), 0);
  return true;
}

// Needs a path that contains a '/' and fits in lpstrFile with its terminator; JoinPath sees to the
// first and CheckChoice, through Choose, to the second.
void Finish(HWND dialog, OpenState& s, const std::string& path) {
  OPENFILENAME& ofn = *s.Ofn;
  std::memcpy(ofn.lpstrFile, path.c_str(), path.size() + 1);
  std::size_t nameAt = path.rfind('/') + 1;
  ofn.nFileOffset = static_cast<std::uint16_t>(nameAt);
  std::size_t dot = path.rfind('.');
  // "/a/b.sav" has nameAt 3 and dot 4, so the extension starts at 5. A dot in a folder's name, or
  // one that begins the file's name, gives 0.
  ofn.nFileExtension = static_cast<std::uint16_t>(dot != std::string::npos && dot > nameAt ? dot + 1 : 0);
  if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0) {
    std::string title = path.substr(nameAt);
    // Unlike the path, the title is cut to fit: with nMaxFileTitle 8, "orbit1.sav" becomes
    // "orbit1.".
    std::size_t count = std::min<std::size_t>(title.size(), ofn.nMaxFileTitle - 1);
    std::memcpy(ofn.lpstrFileTitle, title.data(), count);
    ofn.lpstrFileTitle[count] = '\0';
  }
  int type = static_cast<int>(SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0));
  ofn.nFilterIndex = static_cast<std::uint32_t>(type >= 0 ? type + 1 : 1);
  // This flag, not the code given to EndDialog, is what GetOpenFileName returns.
  s.Chosen = true;
  EndDialog(dialog, IDOK);
}

// A missing file or a folder only brings a message, and the dialog stays open for another try.
void Choose(HWND dialog, OpenState& s, const std::string& path) {
  const OPENFILENAME& ofn = *s.Ofn;
  Refusal refusal = CheckChoice(path, (ofn.Flags & OFN_FILEMUSTEXIST) != 0, ofn.nMaxFile);
  if (refusal == Refusal::None) return Finish(dialog, s, path);
  ShowRefusal(dialog, RefusalMessage(refusal, path, ofn.nMaxFile));
  if (refusal == Refusal::TooLong) {
    // Never cut a path short: the caller gets nothing and the reason.
    s.Ofn->lpstrFile[0] = '\0';
    // Survives the return: GetOpenFileName replaces it only when the dialog's result is -1, and
    // IDCANCEL is not.
    lastError = FNERR_BUFFERTOOSMALL;
    EndDialog(dialog, IDCANCEL);
  }
}

// Serves both the OK button and a double click on a file. The name box decides; the list's
// selection counts only when the box is empty.
void Ok(HWND dialog, OpenState& s) {
  Request r = Interpret(s.Folder, ItemText(dialog, edt1));
  switch (r.What) {
    case Request::Kind::Nothing: {
      int selected = ListSelection(dialog, lst1);
      if (selected >= 0) Choose(dialog, s, JoinPath(s.Folder, ListText(dialog, lst1, selected)));
      break;
    }
    case Request::Kind::Pattern: {
      std::string old = s.Pattern;
      // Set first because ShowFolder lists with s.Pattern; put back if the folder cannot be read,
      // so the box shows the pattern in force.
      s.Pattern = r.Pattern;
      if (!ShowFolder(dialog, s, r.Folder)) s.Pattern = old;
      SetDlgItemText(dialog, edt1, s.Pattern.c_str());
      break;
    }
    case Request::Kind::Folder:
      ShowFolder(dialog, s, r.Folder);
      // Replaces the typed folder name, so pressing OK again relists instead of looking for that
      // folder inside the new one.
      SetDlgItemText(dialog, edt1, s.Pattern.c_str());
      break;
    case Request::Kind::File: Choose(dialog, s, r.Path); break;
  }
}

void Start(HWND dialog, OpenState& s) {
  const OPENFILENAME& ofn = *s.Ofn;
  if (ofn.lpstrTitle) SetWindowText(dialog, ofn.lpstrTitle);
  for (const FilterPair& f : s.Filters)
    SendDlgItemMessage(dialog, cmb1, CB_ADDSTRING, 0, PtrParam(f.Description.c_str()));
  // The index is 1-based: 0 and 1 both take the first entry, and so does 5 in a list of two.
  std::size_t type = ofn.nFilterIndex > 0 ? ofn.nFilterIndex - 1 : 0;
  if (type >= s.Filters.size()) type = 0;
  SendDlgItemMessage(dialog, cmb1, CB_SETCURSEL, static_cast<WPARAM>(type), 0);
  s.Pattern = s.Filters[type].Pattern;
  for (const std::string& root : s.Roots) SendDlgItemMessage(dialog, cmb2, CB_ADDSTRING, 0, PtrParam(root.c_str()));
  // A start name such as "*.dat" overrides the filter's pattern, and must do so before the first
  // listing.
  if (IsPattern(s.StartName)) {
    s.Pattern = s.StartName;
    s.StartName.clear();
  }
  std::string folder = s.Folder;
  // An unreadable start folder falls back to the root, so the lists do not stay empty.
  if (!ShowFolder(dialog, s, folder) && folder != "/") ShowFolder(dialog, s, "/");
  SetDlgItemText(dialog, edt1, s.StartName.empty() ? s.Pattern.c_str() : s.StartName.c_str());
}

BOOL OpenProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto found = Starting().find(lParam);
    if (found == Starting().end()) return 0;
    OpenState& s = *found->second;
    // Entered before Start, so that messages arriving while the controls are filled find their
    // state.
    Open()[dialog.value] = &s;
    Start(dialog, s);
    // The hook runs after the controls are filled and can change them; its answer is ignored here,
    // while for later messages non-zero ends the handling.
    if (s.Ofn->lpfnHook && (s.Ofn->Flags & OFN_ENABLEHOOK)) s.Ofn->lpfnHook(dialog, message, wParam, s.Ofn->lCustData);
    return 1;
  }
  auto found = Open().find(dialog.value);
  // Messages from before WM_INITDIALOG or after WM_DESTROY have no state and are left unhandled.
  if (found == Open().end()) return 0;
  OpenState& s = *found->second;
  if (message == WM_DESTROY) {
    Open().erase(found);
    return 0;
  }
  if (s.Ofn->lpfnHook && (s.Ofn->Flags & OFN_ENABLEHOOK) && s.Ofn->lpfnHook(dialog, message, wParam, lParam)) return 1;
  if (message != WM_COMMAND) return 0;
  // Here wParam is the control's id alone and lParam's upper half the notification, the 16-bit
  // layout of WM_COMMAND.
  int code = HIWORD(lParam);
  switch (wParam) {
    case IDOK: Ok(dialog, s); return 1;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return 1;
    case lst1:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        int selected = ListSelection(dialog, lst1);
        if (selected < 0) return 1;
        // The name goes through the box, since Ok reads its choice from there.
        SetDlgItemText(dialog, edt1, ListText(dialog, lst1, selected).c_str());
        if (code == LBN_DBLCLK) Ok(dialog, s);
      }
      return 1;
    case lst2:
      if (code == LBN_DBLCLK) {
        int selected = ListSelection(dialog, lst2);
        // ".." needs no special case: JoinPath turns "/a/b" and ".." into "/a".
        if (selected >= 0) ShowFolder(dialog, s, JoinPath(s.Folder, ListText(dialog, lst2, selected)));
      }
      return 1;
    case cmb1:
      if (code == CBN_SELCHANGE) {
        int type = static_cast<int>(SendDlgItemMessage(dialog, cmb1, CB_GETCURSEL, 0, 0));
        if (type >= 0 && type < static_cast<int>(s.Filters.size())) {
          s.Pattern = s.Filters[static_cast<std::size_t>(type)].Pattern;
          SetDlgItemText(dialog, edt1, s.Pattern.c_str());
          ShowFolder(dialog, s, s.Folder);
        }
      }
      return 1;
    case cmb2:
      if (code == CBN_SELCHANGE) {
        int drive = static_cast<int>(SendDlgItemMessage(dialog, cmb2, CB_GETCURSEL, 0, 0));
        if (drive >= 0 && drive < static_cast<int>(s.Roots.size()))
          ShowFolder(dialog, s, s.Roots[static_cast<std::size_t>(drive)]);
      }
      return 1;
    default: return 0;
  }
}

bool Fail(DWORD code) {
  lastError = code;
  return false;
}

}  // namespace

DWORD CommDlgExtendedError() { return lastError; }

bool GetOpenFileName(OPENFILENAME* ofn) {
  lastError = 0;
  if (!ofn) return Fail(CDERR_INITIALIZATION);
  if (ofn->lStructSize != sizeof(OPENFILENAME) && ofn->lStructSize != OPENFILENAME_CLASSIC_SIZE)
    return Fail(CDERR_STRUCTSIZE);
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) return Fail(CDERR_INITIALIZATION);
  const DialogTemplate* tmpl = FindDialogTemplate(FILEOPENORD);
  if (!tmpl) return Fail(CDERR_FINDRESFAILURE);

  OpenState s;
  s.Ofn = ofn;
  s.Filters = ParseFilter(ofn->lpstrFilter);
  // Start indexes this list without a check, so it must hold at least one entry.
  if (s.Filters.empty()) s.Filters.push_back({"All files", "*"});
  s.Roots = Roots();
  std::string here = CurrentFolder();
  // The length limit keeps a buffer without a terminator from being read past its end.
  s.StartName.assign(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  s.Folder = here;
  if (ofn->lpstrInitialDir && ofn->lpstrInitialDir[0] && IsFolder(JoinPath(here, ofn->lpstrInitialDir))) {
    s.Folder = JoinPath(here, ofn->lpstrInitialDir);
  }
  if (s.StartName.find('/') != std::string::npos) {
    // With s.Folder "/a" and "b/x.sav" in the buffer, the dialog starts in "/a/b" with "x.sav" in
    // the box. If "/a/b" is no folder, both stay as they were.
    std::string full = JoinPath(s.Folder, s.StartName);
    if (IsFolder(FolderOf(full))) {
      s.Folder = FolderOf(full);
      s.StartName = NameOf(full);
    }
  }

  // Keys run from 1 to 0x7FFFFFFF and start again at 1, so a dialog opened from another's hook
  // gets its own.
  LPARAM key = lastKey = lastKey >= 0x7FFFFFFF ? 1 : lastKey + 1;
  Starting()[key] = &s;
  int code = DialogBoxIndirectParam(*tmpl, ofn->hwndOwner, OpenProc, key);
  // Needed even when no window was made, or the map would keep a pointer to a dead local.
  Starting().erase(key);
  if (code == -1) return Fail(CDERR_INITIALIZATION);
  return s.Chosen;
}
