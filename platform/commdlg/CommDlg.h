// The common file-open dialog: GetOpenFileName shows the dialog of template 32520 and
// hands back the full path of one existing file; CommDlgExtendedError tells why it did
// not (0: the user cancelled).
//
//   char path[80] = "";
//   OPENFILENAME ofn;
//   ofn.hwndOwner = window;
//   ofn.lpstrFilter = "Quorbits SAV file\0*.sav\0";   // pairs, ended by an empty text
//   ofn.lpstrFile = path; ofn.nMaxFile = sizeof path;
//   ofn.Flags = OFN_FILEMUSTEXIST;
//   if (GetOpenFileName(&ofn)) open(path) ... else if (CommDlgExtendedError()) failed ...
//
// The dialog: file name box 1152 (a name, a path, or a pattern such as "*.sav" that
// relists the files), file list 1120, folder name 1088 and folder list 1121 (a double
// click enters a folder), file types 1136 (the filter's descriptions), drives 1137 (the
// root and the home folder), OK and Cancel. It starts in lpstrInitialDir when that names
// a folder, else in the folder of a path already in lpstrFile, else in the current
// folder. It runs modally, so its owner gets WM_ENTERIDLE like with any modal dialog.
#pragma once

#include <cstdint>

#include "platform/Styles.h"
#include "platform/Types.h"
#include "platform/commdlg/FileOpenDialogIds.h"
#include "platform/controls/Dialog.h"

// Flags.
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;      // lpfnHook sees the dialog's messages first
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;  // accepted; the dialog is always template 32520
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;  // only an existing file may be chosen

// CommDlgExtendedError codes.
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;      // lStructSize is neither sizeof(OPENFILENAME) nor 72
constexpr DWORD CDERR_INITIALIZATION = 0x0002;  // no name buffer, or the dialog could not be made
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;  // the template is missing
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;  // the chosen path does not fit in lpstrFile

// The dialog's template and control ids are in FileOpenDialogIds.h.

using LPOFNHOOKPROC = DLGPROC;

// The record size callers of the classic dialog pass; accepted as well as sizeof.
constexpr std::uint32_t OPENFILENAME_CLASSIC_SIZE = 72;

struct OPENFILENAME {
  std::uint32_t lStructSize = sizeof(OPENFILENAME);
  HWND hwndOwner;
  const char* lpstrFilter = nullptr;  // "description\0pattern\0...\0\0"; null: every file
  std::uint32_t nFilterIndex = 0;     // 1-based type chosen; 0 takes the first; set on return
  char* lpstrFile = nullptr;          // in: a start name or path (may be empty); out: the path
  std::uint32_t nMaxFile = 0;         // bytes of lpstrFile, terminator included
  char* lpstrFileTitle = nullptr;     // out (optional): the name without folder
  std::uint32_t nMaxFileTitle = 0;
  const char* lpstrInitialDir = nullptr;
  const char* lpstrTitle = nullptr;  // caption; null keeps "Open"
  DWORD Flags = 0;
  std::uint16_t nFileOffset = 0;         // out: where the name starts in lpstrFile
  std::uint16_t nFileExtension = 0;      // out: where the extension starts (0: none)
  LPARAM lCustData = 0;                  // the hook's WM_INITDIALOG lParam
  LPOFNHOOKPROC lpfnHook = nullptr;      // with OFN_ENABLEHOOK
  const char* lpTemplateName = nullptr;  // ignored; see OFN_ENABLETEMPLATE
};

// Runs the dialog. True with the chosen file's full path in lpstrFile; false when the
// user cancelled (CommDlgExtendedError 0) or the dialog failed (a non-zero code). A path
// that does not fit in lpstrFile is refused with a message and ends the dialog with
// FNERR_BUFFERTOOSMALL; lpstrFile then holds an empty text.
bool GetOpenFileName(OPENFILENAME* ofn);
DWORD CommDlgExtendedError();
