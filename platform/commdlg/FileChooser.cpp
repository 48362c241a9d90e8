/*
 * Turns text and file-system facts into answers a file-open dialog can show or act on. Typed text
 * goes to Interpret, which sorts it into pattern, folder or file; ListFolder then reads a folder,
 * and CheckChoice judges a chosen path, with RefusalMessage wording its verdict. All paths are
 * built by JoinPath and resolved as text by NormalisePath, so symbolic links play no part in "..".
 * Nothing is kept between calls, but results follow the disk, HOME and the working folder at that
 * moment.
 */
#include "platform/commdlg/FileChooser.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace filedlg {

std::vector<FilterPair> ParseFilter(const char* filter, std::size_t maxBytes) {
  std::vector<FilterPair> pairs;
  if (!filter) return pairs;
  std::size_t at = 0;
  // Reads one zero-terminated text within the limit; none when the limit cuts it.
  auto next = [&]() -> std::optional<std::string> {
    if (at >= maxBytes) return std::nullopt;
    std::size_t length = strnlen(filter + at, maxBytes - at);
    // The sum reaches maxBytes only when no terminator lies within the limit. With maxBytes 4 and
    // the bytes "abcd", length is 4 and the text is dropped.
    if (at + length >= maxBytes) return std::nullopt;
    std::string text(filter + at, length);
    at += length + 1;
    return text;
  };
  for (;;) {
    auto description = next();
    if (!description || description->empty()) break;
    auto pattern = next();
    if (!pattern || pattern->empty()) break;
    pairs.push_back({*description, *pattern});
  }
  return pairs;
}

namespace {

// Keeps one point of return: starP is the last '*' met, starN where its run ends in name. On a
// mismatch that run grows by one and matching resumes after the star. For "a.b.sav" against
// "*.sav", the '.' at 1 fits but 'b' is not 's', so the run grows until ".sav" at 3 fits.
bool Glob(std::string_view name, std::string_view pattern) {
  std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
  auto same = [](char a, char b) {
    // The cast keeps bytes above 127 from reaching tolower as negative numbers, which it does not
    // accept.
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

bool MatchesPattern(std::string_view name, std::string_view patterns) {
  while (true) {
    std::size_t semi = patterns.find(';');
    // Without a further ';', semi is npos and substr takes the whole rest. An empty piece, as
    // after a closing ';', matches nothing.
    std::string_view one = Trim(patterns.substr(0, semi));
    // "*.*" means every file, also those without a dot.
    if (one == "*.*" || (!one.empty() && Glob(name, one))) return true;
    if (semi == std::string_view::npos) return false;
    patterns.remove_prefix(semi + 1);
  }
}

bool IsPattern(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// stat follows links, so a link to a folder counts as a folder and a broken link as nothing.
bool IsFolder(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FolderListing ListFolder(const std::string& folder, std::string_view patterns) {
  FolderListing listing;
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    listing.Error = std::string("Cannot read the folder ") + folder + ": " + std::strerror(errno);
    return listing;
  }
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // Also drops the "." and ".." that readdir reports; ".." is added back after sorting.
    if (name.empty() || name[0] == '.') continue;
    std::string full = JoinPath(folder, name);
    // Folders skip the pattern, or "*.sav" would leave no way down the tree.
    if (IsFolder(full))
      listing.Folders.push_back(name);
    else if (MatchesPattern(name, patterns))
      listing.Files.push_back(name);
  }
  closedir(dir);
  std::sort(listing.Folders.begin(), listing.Folders.end());
  std::sort(listing.Files.begin(), listing.Files.end());
  // Inserted after the sort, because a name such as "!old" sorts before "..".
  if (NormalisePath(folder) != "/") listing.Folders.insert(listing.Folders.begin(), "..");
  return listing;
}

std::string NormalisePath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= path.size()) {
    std::size_t slash = path.find('/', at);
    if (slash == std::string_view::npos) slash = path.size();
    std::string_view part = path.substr(at, slash - at);
    if (part == "..") {
      // At the root there is nothing to remove: "/../a" becomes "/a".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    // After the last part this is size + 1, which ends the loop.
    at = slash + 1;
  }
  // Each part gets a '/' before it, so even "a/b" comes out as "/a/b"; a relative path needs its
  // folder in front first.
  std::string out;
  for (std::string_view part : parts) {
    out += '/';
    out += part;
  }
  return out.empty() ? "/" : out;
}

std::string JoinPath(const std::string& folder, std::string_view name) {
  if (name == "~" || name.substr(0, 2) == "~/") return NormalisePath(HomeFolder() + std::string(name.substr(1)));
  if (!name.empty() && name[0] == '/') return NormalisePath(name);
  return NormalisePath(folder + "/" + std::string(name));
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CurrentFolder() {
  std::vector<char> buffer(4096);
  // Fails when the folder is gone or its path exceeds the buffer; the home folder then stands in.
  if (getcwd(buffer.data(), buffer.size())) return buffer.data();
  return HomeFolder();
}

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return NormalisePath(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return NormalisePath(pw->pw_dir);
  return "/";
}

std::vector<std::string> Roots() {
  std::vector<std::string> roots{"/"};
  std::string home = HomeFolder();
  if (home != "/") roots.push_back(home);
  return roots;
}

Request Interpret(const std::string& currentFolder, std::string_view typed) {
  Request r;
  std::string text(Trim(typed));
  if (text.empty()) return r;
  std::string full = JoinPath(currentFolder, text);
  // Tested before the disk is asked, so text with a wildcard is a pattern even if a file has that
  // name.
  if (IsPattern(text)) {
    r.What = Request::Kind::Pattern;
    std::size_t slash = text.rfind('/');
    if (slash == std::string::npos) {
      r.Folder = currentFolder;
      r.Pattern = text;
    } else {
      r.Folder = JoinPath(currentFolder, slash == 0 ? "/" : text.substr(0, slash));
      r.Pattern = text.substr(slash + 1);
    }
    return r;
  }
  if (IsFolder(full)) {
    r.What = Request::Kind::Folder;
    r.Folder = full;
    return r;
  }
  // The file need not exist; CheckChoice decides that later.
  r.What = Request::Kind::File;
  r.Path = full;
  return r;
}

Refusal CheckChoice(const std::string& path, bool mustExist, std::size_t bufferSize) {
  // The terminator counts: a buffer of 80 takes a path of 79 bytes and refuses one of 80.
  if (path.size() + 1 > bufferSize) return Refusal::TooLong;
  if (IsFolder(path)) return Refusal::NotAFile;
  if (mustExist && !IsFile(path)) return Refusal::Missing;
  return Refusal::None;
}

std::string RefusalMessage(Refusal refusal, const std::string& path, std::size_t bufferSize) {
  switch (refusal) {
    case Refusal::None: return {};
    case Refusal::Missing:
      return NameOf(path) + "\rFile not found.\rPlease verify that the correct path and file name are given.";
    case Refusal::NotAFile: return path + "\ris a folder, not a file.";
    case Refusal::TooLong:
      return "The path\r" + path + "\ris too long: this program takes at most " +
             std::to_string(bufferSize > 0 ? bufferSize - 1 : 0) + " characters.";
  }
  return {};
}

}  // namespace filedlg
