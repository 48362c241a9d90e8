// Writes a settings file for trying the main program out, for its end-to-end tests and for
// measuring what it costs (tools/desktop-cost): the same setting in all eight slots, made
// from the built-in preset (or from it with 10, 100 or 255 rings, or 255 moving), with the
// pause mode and palette given.
//
//   quorbs_make_settings [--preset default|rings10|rings100|rings255|moving255] FILE freeze|cycle|mouse [PALETTE]
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "settings/MainSettingsFile.h"
#include "record/Settings.h"

namespace {

const char Usage[] = "usage: %s [--preset default|rings10|rings100|rings255|moving255] FILE freeze|cycle|mouse [PALETTE]\n";

// The built-in setting changed as the preset says; false for a name it does not know.
bool ApplyPreset(const std::string& preset, TSettings& s) {
  if (preset == "default") return true;
  if (preset == "rings10" || preset == "rings100") {
    s.MaxRings = {1, 255, static_cast<std::int16_t>(preset == "rings10" ? 10 : 100)};
    return true;
  }
  if (preset != "rings255" && preset != "moving255") return false;
  s.MaxRings = {1, 255, 255};
  if (preset == "moving255") {
    s.NoMotion = 0;
    s.RandomFluidMotion = 1;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string preset = "default";
  std::vector<const char*> args;  // FILE MODE [PALETTE]
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::printf(Usage, argv[0]);
      return 0;
    }
    if (arg == "--preset" && i + 1 < argc) {
      preset = argv[++i];
    } else if (arg.rfind("--preset=", 0) == 0) {
      preset = arg.substr(std::strlen("--preset="));
    } else if (arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, Usage, argv[0]);
      return 2;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (args.size() < 2 || args.size() > 3) {
    std::fprintf(stderr, Usage, argv[0]);
    return 2;
  }
  TSettings s = BuiltInSettings();
  if (!ApplyPreset(preset, s)) {
    std::fprintf(stderr, "%s: preset must be default, rings10, rings100, rings255 or moving255\n", argv[0]);
    return 2;
  }
  const std::string mode = args[1];
  s.PauseFreeze = mode == "freeze";
  s.PauseCycleColours = mode == "cycle";
  s.PauseMouseCycling = mode == "mouse";
  if (!s.PauseFreeze && !s.PauseCycleColours && !s.PauseMouseCycling) {
    std::fprintf(stderr, "%s: pause mode must be freeze, cycle or mouse\n", argv[0]);
    return 2;
  }
  std::snprintf(s.PaletteName, sizeof s.PaletteName, "%s", args.size() > 2 ? args[2] : "rainbow.pal");
  std::remove(args[0]);
  TSettingsOpen opened = TSettingsFile::Open(args[0]);  // a fresh file of eight presets
  // A file that could not be made leaves the settings in memory only: nothing to write.
  if (opened.File->MemoryOnly()) {
    std::fprintf(stderr, "%s: could not make %s\n", argv[0], args[0]);
    return 1;
  }
  for (std::uint16_t i = 0; i < opened.File->Count(); ++i) {
    TSettingsResult written = opened.File->WriteSetting(i, s);
    if (!written.Ok) {
      std::fprintf(stderr, "%s: %s\n", argv[0], written.Message.c_str());
      return 1;
    }
  }
  return 0;
}
