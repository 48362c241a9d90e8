// Helpers for tests that build settings files byte by byte and run code in a child
// process (to append concurrently, or without write permission, or with a file size
// limit).
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "objects/TNameList.h"
#include "settings/SettingsFileFormat.h"
#include "record/Settings.h"

namespace settings_test {

inline std::vector<std::uint8_t> RecordBytes(const TSettings& s) {
  std::vector<std::uint8_t> b(sizeof s);
  std::memcpy(b.data(), &s, sizeof s);
  return b;
}

inline std::uint16_t WordAt(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b.at(at) | (b.at(at + 1) << 8));
}

// A settings file: header (count, version) and the given entries, each the fresh name
// field of its name and a record whose MaxRings.Position is 100 + its index.
inline std::vector<std::uint8_t> MakeFile(std::uint16_t count, const std::vector<std::string>& names,
                                          std::uint16_t version = SettingsVersion) {
  std::vector<std::uint8_t> b = {static_cast<std::uint8_t>(count & 0xFF), static_cast<std::uint8_t>(count >> 8),
                                 static_cast<std::uint8_t>(version & 0xFF), static_cast<std::uint8_t>(version >> 8)};
  for (std::size_t i = 0; i < names.size(); ++i) {
    TNameField field = FreshNameField(names[i]);
    b.insert(b.end(), field.begin(), field.end());
    TSettings s = BuiltInSettings();
    s.MaxRings.Position = static_cast<std::int16_t>(100 + i);
    auto r = RecordBytes(s);
    b.insert(b.end(), r.begin(), r.end());
  }
  return b;
}

inline std::vector<std::string> NumberedNames(const std::string& stem, int n) {
  std::vector<std::string> names;
  for (int i = 0; i < n; ++i) names.push_back(stem + std::to_string(i));
  return names;
}

inline std::vector<std::string> Names(const TNameList& list) {
  std::vector<std::string> out;
  list.ForEach([&](const std::string& s) { out.push_back(s); });
  return out;
}

// A palette list p0.pal, p1.pal, ...
struct Palettes : TNameList {
  explicit Palettes(int n) {
    for (int i = 0; i < n; ++i) Add("p" + std::to_string(i) + ".pal");
  }
};

inline TSettings WithMaxRings(std::int16_t position) {
  TSettings s = BuiltInSettings();
  s.MaxRings.Position = position;
  return s;
}

// Runs body in a child process and gives its exit code (body's result), or -1 when the
// child did not end normally. With unprivileged, the child gives up root first (if it
// has it), so file permissions hold for it.
inline int InChild(const std::function<int()>& body, bool unprivileged = false) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace settings_test
