// The control ids of the about box ("DLG_ABOUT"), for its template
// (resources/AboutDialogTemplate.cpp) and its code (about/). OK is IDOK.
#pragma once

inline constexpr int IdAboutTitle = 5545;    // the title line in the top frame
inline constexpr int IdAboutPicture = 1000;  // the black rectangle the sphere is drawn in
inline constexpr int IdAboutRate = 1001;     // the frames-per-second readout
// The four speed bars beside the picture.
inline constexpr int IdSpinBar = 4500;    // top left
inline constexpr int IdBreathBar = 4501;  // top right
inline constexpr int IdScrollBar = 4502;  // bottom left
inline constexpr int IdWobbleBar = 4503;  // bottom right
