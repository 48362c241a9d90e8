#include "platform/FileHelpers.h"

#include <sys/stat.h>

std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& name) {
  struct stat st {};
  return lstat(name.c_str(), &st) == 0;
}
