// Writes a settings file for trying the main program out (and for its end-to-end test):
// the eight built-in presets, each with the pause mode and palette given.
//
//   quorbs_make_settings Quorbs44.sav freeze|cycle|mouse [palette.pal]
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/SettingsFile.h"
#include "settings/record/Settings.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE freeze|cycle|mouse [PALETTE]\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[2];
  TSettings s = BuiltInSettings();
  s.PauseFreeze = mode == "freeze";
  s.PauseCycleColours = mode == "cycle";
  s.PauseMouseCycling = mode == "mouse";
  if (!s.PauseFreeze && !s.PauseCycleColours && !s.PauseMouseCycling) {
    std::fprintf(stderr, "%s: pause mode must be freeze, cycle or mouse\n", argv[0]);
    return 2;
  }
  std::snprintf(s.PaletteName, sizeof s.PaletteName, "%s", argc > 3 ? argv[3] : "rainbow.pal");
  std::remove(argv[1]);
  TSettingsOpen opened = TSettingsFile::Open(argv[1]);  // a fresh file of eight presets
  for (std::uint16_t i = 0; i < opened.File->Count(); ++i) {
    TSettingsResult written = opened.File->WriteSetting(i, s);
    if (!written.Ok) {
      std::fprintf(stderr, "%s: %s\n", argv[0], written.Message.c_str());
      return 1;
    }
  }
  return 0;
}
