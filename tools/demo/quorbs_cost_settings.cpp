// Writes a settings file for measuring what the main program costs (tools/desktop-cost):
// the built-in preset, or the same with 255 rings, standing or moving, in every slot.
//
//   quorbs_cost_settings Quorbs44.sav default|rings255|moving255 freeze|cycle|mouse
#include <cstdio>
#include <cstring>
#include <string>

#include "settings/SettingsFile.h"
#include "settings/record/Settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s FILE default|rings255|moving255 freeze|cycle|mouse\n", argv[0]);
    return 2;
  }
  const std::string preset = argv[2], mode = argv[3];
  TSettings s = BuiltInSettings();
  if (preset == "rings255" || preset == "moving255") s.MaxRings = {1, 255, 255};
  if (preset == "moving255") {
    s.NoMotion = 0;
    s.RandomFluidMotion = 1;
  } else if (preset != "default" && preset != "rings255") {
    std::fprintf(stderr, "%s: preset must be default, rings255 or moving255\n", argv[0]);
    return 2;
  }
  s.PauseFreeze = mode == "freeze";
  s.PauseCycleColours = mode == "cycle";
  s.PauseMouseCycling = mode == "mouse";
  if (!s.PauseFreeze && !s.PauseCycleColours && !s.PauseMouseCycling) {
    std::fprintf(stderr, "%s: pause mode must be freeze, cycle or mouse\n", argv[0]);
    return 2;
  }
  std::snprintf(s.PaletteName, sizeof s.PaletteName, "%s", "rainbow.pal");
  std::remove(argv[1]);
  TSettingsOpen opened = TSettingsFile::Open(argv[1]);
  for (std::uint16_t i = 0; i < opened.File->Count(); ++i) {
    TSettingsResult written = opened.File->WriteSetting(i, s);
    if (!written.Ok) {
      std::fprintf(stderr, "%s: %s\n", argv[0], written.Message.c_str());
      return 1;
    }
  }
  return 0;
}
