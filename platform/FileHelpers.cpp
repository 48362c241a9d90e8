/*
 * Path helpers working on text, a directory lookup and one environment variable.
 */
#include "platform/FileHelpers.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FileExists(const std::string& name) {
  struct stat st {};
  // lstat examines the link itself; stat would fail on a dangling one.
  return lstat(name.c_str(), &st) == 0;
}

std::string FromCallerFolder(const std::string& path) {
  const char* caller = std::getenv("QUORBS_CALLER_FOLDER");
  // With /home/u as caller folder, "a.pal" becomes "/home/u/a.pal".
  if (path.empty() || path[0] == '/' || !caller || caller[0] != '/') return path;
  return (std::filesystem::path(caller) / path).string();
}
