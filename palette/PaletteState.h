// The program's one palette: the list of palette files, the logical palette made from the
// chosen file, its handle, and loading a file into it. Process-wide on purpose: it is
// realized into the display's one hardware palette, which every window shares. The
// colour count the engine needs goes to the caller's engine state (LoadPalette's
// numColours).
//
//   TPaletteLoad loaded = LoadPalette(LogPalette, PaletteHandle, engine.NumColours, settings.PaletteName);
//   for (const TFileMessage& m : loaded.Messages) show m;
//   if (loaded.Fatal) end the program;
//
// A file that is there but cannot be used (a folder, unreadable, a count line that is
// not a number of 1 or more) gives a message and the grey fallback palette, so the
// animation always has colours; only a file that is not there at all is fatal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "platform/FileHelpers.h"
#include "platform/Types.h"

// The palette files found beside the program (names without folder). Filled once at
// start-up (BuildPaletteList) and read by the settings file and the settings dialog.
extern TNameList PaletteList;
// The palette made from LogPalette; 0 while none exists.
extern HPALETTE PaletteHandle;
// The logical palette record: 20 system colours, 236 animated entries.
extern LOGPALETTE LogPalette;
// The file's colour count - 1 (the count itself is the engine state's NumColours).
extern std::uint16_t LastColour;

inline constexpr const char* PaletteNotFoundText = "Palette file not found";
inline constexpr const char* PaletteErrorCaption = "Error";

struct TPaletteLoad {
  bool Fatal = false;                  // the named file is not there: end the program
  bool Fallback = false;               // the file could not be used: the grey palette
  std::vector<TFileMessage> Messages;  // to be shown, in order
};

// Reads PalettePath + fileName into logPalette (system colours from the screen), sets
// numColours (the file's colour count) and LastColour, deletes the palette `handle` names
// (when not 0) and stores the new one there. When the file is not there nothing changes
// and the result is Fatal.
TPaletteLoad LoadPalette(LOGPALETTE& logPalette, HPALETTE& handle, std::uint16_t& numColours,
                         const std::string& fileName);

// Deletes PaletteHandle (when there is one) and sets it to 0.
void DeletePalette();
