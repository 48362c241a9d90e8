// Fuzz driver for the about picture reader: the bytes become "Quorbs44.bit". A file of
// 4096 bytes or more must give its first 4096 bytes and no fault; a shorter one the
// fault Short with its size, and the random picture (cells 0 or 1 only), never a mix of
// the file and what was there before. See FuzzSupport.h for how the drivers are used.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "about/AboutPicture.h"
#include "fuzz/FuzzSupport.h"

namespace fuzz_drivers {

inline std::string CheckPictureInput(const std::uint8_t* data, std::size_t size, const std::string& scratch) {
  using fuzz_support::Fault;
  const std::string path = scratch + "/Quorbs44.bit";
  if (!fuzz_support::WriteFile(path, data, size)) return "could not write the scratch file";
  TAboutPicture picture;
  picture.fill(0xAA);  // what a reader must not leave behind
  TPictureRead read = ReadAboutPicture(path, picture);
  std::filesystem::remove(path);
  if (size >= AboutPictureSize) {
    if (read.Fault != TPictureFault::None)
      return Fault() << "a whole picture gave fault " << static_cast<int>(read.Fault);
    if (!std::equal(picture.begin(), picture.end(), data)) return "the picture is not the file's first 4096 bytes";
    if (!AboutPictureMessage("Quorbs44.bit", read).empty()) return "a whole picture has a message";
    return {};
  }
  if (read.Fault != TPictureFault::Short || read.Size != size)
    return Fault() << "a file of " << size << " bytes not reported short";
  for (std::uint8_t cell : picture)
    if (cell > 1) return "a short file did not give the random picture";
  if (AboutPictureMessage("Quorbs44.bit", read).find(std::to_string(size) + " of 4096") == std::string::npos)
    return "the message does not give the size";
  return {};
}

}  // namespace fuzz_drivers
