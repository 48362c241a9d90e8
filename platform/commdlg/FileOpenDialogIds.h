// The file-open dialog's template id and its standard control ids, for the template
// (resources/MergeDialogTemplates.cpp) and the dialog's procedure (FileOpenDialogProc.cpp).
// OK and Cancel are IDOK and IDCANCEL.
#pragma once

constexpr int FILEOPENORD = 32520;
constexpr int edt1 = 1152;     // the file name box
constexpr int lst1 = 1120;     // the files
constexpr int lst2 = 1121;     // the folders
constexpr int cmb1 = 1136;     // the file types
constexpr int cmb2 = 1137;     // the drives (the roots to start from)
constexpr int stc1 = 1088;     // the current folder
constexpr int stc2 = 1089;     // "List Files of Type:"
constexpr int stc3 = 1090;     // "File Name:"
constexpr int stc4 = 1091;     // "Drives:"
constexpr int pshHelp = 1038;  // hidden
constexpr int chx1 = 1040;     // "Read Only", hidden
