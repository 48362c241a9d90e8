// The control ids of the load/save dialog ("dlg_load_save"), for its template
// (resources/LoadSaveDialogTemplates.cpp) and its code (settings/LoadSaveDialog).
// OK and Cancel are IDOK and IDCANCEL.
#pragma once

inline constexpr int IdNameEdit = 1009;        // save mode: the name typed or picked
inline constexpr int IdSaveList = 1201;        // save mode: the short list under the name
inline constexpr int IdLoadList = 1200;        // load mode: the tall list
inline constexpr int IdLoadSavePrompt = 1003;  // the line over the buttons
