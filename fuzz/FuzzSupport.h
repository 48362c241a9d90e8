// What the fuzz drivers share: a private scratch folder, whole-file helpers and the
// little vocabulary of faults.
//
// The drivers (PaletteDriver.h, SettingsDriver.h, MergeDriver.h) are header-only so that
// the fuzz targets and the regression test that replays their findings
// (tests/fuzz_regressions/) run the very same checks. Each driver takes one input and
// returns what went wrong, or an empty text when every check held; the sanitizers catch
// what the checks cannot see.
//
//   std::string scratch = fuzz_support::MakeScratchFolder();
//   std::string fault = fuzz_drivers::CheckPaletteInput(data, size, scratch);
//   fuzz_support::RemoveScratchFolder(scratch);
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fuzz_support {

using Bytes = std::vector<std::uint8_t>;

// A folder of the caller's own: under /dev/shm when it can (a file system in memory, so
// the syncs of an append cost nothing), else under the temporary folder.
inline std::string MakeScratchFolder() {
  std::error_code ec;
  std::string base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm"
                                                                   : std::filesystem::temp_directory_path().string();
  std::string pattern = base + "/quorbs-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    pattern = std::filesystem::temp_directory_path().string() + "/quorbs-fuzz-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) return {};
  }
  return pattern;
}

inline void RemoveScratchFolder(const std::string& folder) {
  std::error_code ec;
  if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

inline bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(out.flush());
}

inline bool WriteFile(const std::string& path, const Bytes& bytes) {
  return WriteFile(path, bytes.data(), bytes.size());
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::uint16_t WordAt(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Builds a fault text: Fault() << "count " << n.
class Fault {
 public:
  template <typename T>
  Fault& operator<<(const T& value) {
    text_ << value;
    return *this;
  }
  operator std::string() const { return text_.str(); }  // NOLINT: used as a return value

 private:
  std::ostringstream text_;
};

}  // namespace fuzz_support
