#include "palette/PalettePaths.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <unistd.h>

#include "objects/TNameList.h"

std::string ProgramFolder = "./";
std::string PalettePath = "./PALETTE/";

namespace {

constexpr std::size_t MaxStoredName = 31;  // a name field holds 31 characters and a zero

bool EndsWithPal(std::string_view name) {
  if (name.size() < 4) return false;
  std::string_view ext = name.substr(name.size() - 4);
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return ext[0] == '.' && lower(ext[1]) == 'p' && lower(ext[2]) == 'a' && lower(ext[3]) == 'l';
}

}  // namespace

void InitPathsFrom(const std::string& programFile) {
  std::size_t slash = programFile.rfind('/');
  // Keeps the slash: /a/b/prog gives /a/b/, and a bare name gives ./.
  ProgramFolder = slash == std::string::npos ? std::string("./") : programFile.substr(0, slash + 1);
  PalettePath = ProgramFolder + "PALETTE/";
}

TPathsResult InitPaths() {
  std::vector<char> buffer(256);
  for (;;) {
    ssize_t got = readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (got < 0) {
      // The text is taken before InitPathsFrom runs, since its string work may change errno.
      std::string why = std::strerror(errno);
      InitPathsFrom("./");
      return {false, "Could not find the program's folder (" + why + "); looking for palettes in ./PALETTE/"};
    }
    // readlink cuts a long path without an error, so a completely filled buffer cannot be told
    // from a cut one.
    if (static_cast<std::size_t>(got) < buffer.size()) {
      InitPathsFrom(std::string(buffer.data(), static_cast<std::size_t>(got)));
      return {true, {}};
    }
    buffer.resize(buffer.size() * 2);  // the path may have been cut: try a bigger buffer
  }
}

bool BuildPaletteList(TNameList& list) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(PalettePath.c_str()), closedir);
  if (!dir) return false;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir.get())) {
    std::string_view name = entry->d_name;
    if (EndsWithPal(name) && name.size() <= MaxStoredName) names.emplace_back(name);
  }
  // The listing order is the file system's: sorted, a seed picks the same palette on
  // every machine, and the settings dialog lists them in order.
  std::sort(names.begin(), names.end());
  bool found = false;
  for (const std::string& name : names)
    if (list.Add(name)) found = true;
  return found;
}
