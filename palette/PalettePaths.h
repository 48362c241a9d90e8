// Where the palette files live and the list of them.
//
//   InitPaths();                       // once, at start-up
//   if (!BuildPaletteList(PaletteList)) { show "Could'nt locate palette files"; exit 1; }
//   ReadPaletteFile(PalettePath + PaletteList.Text(0)) ...
#pragma once

#include <string>

class TNameList;

// The folder that holds the running program, with a trailing "/".
extern std::string ProgramFolder;
// ProgramFolder + "PALETTE/": where the palette files are, wherever the current folder is.
extern std::string PalettePath;

struct TPathsResult {
  bool Ok = false;
  std::string Message;  // for the user when not Ok
};

// Sets ProgramFolder and PalettePath from the program's real file (/proc/self/exe, so a
// symbolic link or a launcher elsewhere still finds the folder beside the binary). When
// the program's file cannot be found, both fall back to the current folder and the
// result says so.
TPathsResult InitPaths();

// The same from a given program file path (the folder is everything up to its last "/").
void InitPathsFrom(const std::string& programFile);

// Appends to list the names (without folder, in the letter case listed) of the entries of
// PalettePath that end in ".pal" (in any letter case), sorted by their bytes ("B.pal"
// before "a.pal"), whatever order the folder lists them in.
// Names longer than 31 characters are left out, since a setting stores its palette's
// name in 32 bytes. False when no entry was listed (or the folder cannot be read).
bool BuildPaletteList(TNameList& list);

// The user's message when BuildPaletteList finds nothing.
inline constexpr const char* NoPaletteFilesText = "Could'nt locate palette files";
