/*
 * Turns a palette file, or a grey ramp when the file is unusable, into a logical palette and the
 * GDI handle made from it. The screen's current system colours are merged in on the way. Problems
 * go back to the caller as messages.
 */
#include "palette/PaletteState.h"

#include "palette/PaletteFile.h"
#include "palette/PalettePaths.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Paint.h"

TNameList PaletteList{32, 32};
HPALETTE PaletteHandle;
LOGPALETTE LogPalette;
std::uint16_t LastColour = 0;

namespace {

TSystemEntries ScreenSystemEntries() {
  PALETTEENTRY system[256] = {};
  HDC screen = GetDC(HWND());
  GetSystemPaletteEntries(screen, 0, 256, system);
  ReleaseDC(HWND(), screen);
  return SystemEntriesOf(std::span<const PALETTEENTRY, 256>(system));
}

}  // namespace

TPaletteLoad LoadPalette(LOGPALETTE& logPalette, HPALETTE& handle, std::uint16_t& numColours,
                         const std::string& fileName) {
  TPaletteLoad result;
  TPaletteRead read = ReadPaletteFile(PalettePath + fileName);
  if (read.Error == TPaletteError::NotFound) {
    result.Fatal = true;
    result.Messages.push_back({PaletteNotFoundText, PaletteErrorCaption});
    return result;
  }
  if (!read.Ok) {
    result.Fallback = true;
    result.Messages.push_back({read.Message + "\rUsing a grey palette instead", PaletteErrorCaption});
    // Swapping in the ramp lets the steps below run unchanged, so the colour count is then the
    // ramp's.
    read.Colours = GreyRampColours();
  }
  FillLogPalette(logPalette, read.Colours, ScreenSystemEntries());
  numColours = read.Colours.NumColours;
  // Highest colour index: 100 colours give 99. This global is set even when the caller passes its
  // own record and handle.
  LastColour = static_cast<std::uint16_t>(numColours - 1);
  if (handle) DeleteObject(handle);
  handle = CreatePalette(&logPalette);
  return result;
}

void DeletePalette() {
  if (PaletteHandle) DeleteObject(PaletteHandle);
  PaletteHandle = HPALETTE();
}
