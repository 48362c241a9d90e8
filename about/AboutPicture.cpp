/*
 * Loads the about picture into memory, with a random picture as the fallback. ReadAboutPicture
 * opens the file, has ReadStart collect the bytes, and records the outcome in a TPictureRead; a
 * fault at any stage leads to FillRandomPicture. AboutPictureMessage turns that record into text
 * for the user.
 */
#include "about/AboutPicture.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/Random.h"
#include "platform/PlainFile.h"

TAboutPicture AboutPicture{};

namespace {

// Reads up to picture.size() bytes from the start of fd; false on a read error.
bool ReadStart(int fd, TAboutPicture& picture, std::size_t& got) {
  got = 0;
  // One read may deliver fewer bytes than asked for, so the loop goes on until the array is full
  // or the file ends; got tells the caller which.
  while (got < picture.size()) {
    ssize_t n = read(fd, picture.data() + got, picture.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void FillRandomPicture(TAboutPicture& picture) {
  for (std::uint8_t& cell : picture) {
    int product = 1;
    for (int draw = 0; draw < 6; ++draw) product *= RandomInt(2);
    cell = static_cast<std::uint8_t>(product);
  }
}

TPictureRead ReadAboutPicture(const std::string& path, TAboutPicture& picture) {
  TPictureRead r;
  TPlainFile file = OpenPlainFile(path, O_RDONLY);
  switch (file.Error) {
    case TPlainFileError::None: break;
    case TPlainFileError::Unopened:
      r.Fault = errno == ENOENT || errno == ENOTDIR ? TPictureFault::Missing : TPictureFault::Unreadable;
      r.Reason = std::strerror(errno);
      break;
    case TPlainFileError::Folder: r.Fault = TPictureFault::Folder; break;
    case TPlainFileError::NotAFile: r.Fault = TPictureFault::NotAFile; break;
  }
  if (file.Fd >= 0) {
    // A local buffer keeps a partial read out of picture; only a full 4096 bytes are copied over.
    TAboutPicture read{};
    if (!ReadStart(file.Fd, read, r.Size)) {
      r.Fault = TPictureFault::Unreadable;
      // Taken before close, which may set errno itself.
      r.Reason = std::strerror(errno);
    } else if (r.Size < read.size()) {
      r.Fault = TPictureFault::Short;
    } else {
      picture = read;
    }
    close(file.Fd);
  }
  if (r.Fault != TPictureFault::None) FillRandomPicture(picture);
  return r;
}

std::string AboutPictureMessage(const std::string& fileName, const TPictureRead& read) {
  const std::string rubbish = "\rYou will get some random rubbish in the about box";
  switch (read.Fault) {
    case TPictureFault::None: return {};
    case TPictureFault::Missing: return "Could not find " + fileName + rubbish;
    case TPictureFault::Short:
      // With 100 bytes read, the middle part says "100 of 4096 bytes".
      return fileName + " is too short: " + std::to_string(read.Size) + " of " + std::to_string(AboutPictureSize) +
             " bytes" + rubbish;
    case TPictureFault::Folder: return fileName + " is a folder, not a picture" + rubbish;
    case TPictureFault::NotAFile: return fileName + " is not a plain file" + rubbish;
    case TPictureFault::Unreadable: return "Could not read " + fileName + ": " + read.Reason + rubbish;
  }
  // Reached only by a value outside the enumerators, since every case above returns.
  return {};
}
