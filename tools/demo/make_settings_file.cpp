// make_settings_file PATH COUNT STEM: writes a settings file of COUNT entries named
// STEM0, STEM1, ... (each record the built-in one with MaxRings.Position 100 + its
// index, so entries differ), for trying the merge tool and for its end-to-end test.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "settings/SettingsFileFormat.h"
#include "record/Settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make_settings_file PATH COUNT STEM\n");
    return 2;
  }
  char* end = nullptr;
  long count = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || count < 0 || count > static_cast<long>(MaxSettingsEntries)) {
    std::fprintf(stderr, "make_settings_file: COUNT must be 0 .. %u\n", MaxSettingsEntries);
    return 2;
  }
  std::vector<std::uint8_t> bytes = {static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8),
                                     SettingsVersion & 0xFF, SettingsVersion >> 8};
  for (long i = 0; i < count; ++i) {
    TNameField name = FreshNameField(std::string(argv[3]) + std::to_string(i));
    bytes.insert(bytes.end(), name.begin(), name.end());
    TSettings record = BuiltInSettings();
    record.MaxRings.Position = static_cast<std::int16_t>(100 + i);
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&record);
    bytes.insert(bytes.end(), raw, raw + sizeof record);
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_settings_file: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
