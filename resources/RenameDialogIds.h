// The control ids of the rename question ("dlg_rename"), for its template
// (resources/LoadSaveDialogTemplates.cpp) and its code (settings/RenameDialog). Its
// buttons are IDYES (overwrite), IDNO (a new entry) and IDCANCEL.
#pragma once

inline constexpr int IdRenameText = 1010;  // the question
