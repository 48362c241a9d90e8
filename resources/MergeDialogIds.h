// The control ids of the merge tool's window ("DLG_MERGE"), for its template
// (resources/MergeDialogTemplates.cpp) and its code (merge/). OK is IDOK.
#pragma once

inline constexpr int IdSelectSource = 1001;
inline constexpr int IdSelectDestination = 1002;
inline constexpr int IdCopySetting = 1003;
inline constexpr int IdSourceLabel = 1100;  // the source file's path
inline constexpr int IdDestLabel = 1101;    // the destination file's path
inline constexpr int IdSourceList = 1200;
inline constexpr int IdDestList = 1201;
