// The file-open dialog's logic, apart from its window: the filter list, pattern
// matching, listing a folder, joining paths, understanding what the user typed, and the
// checks before a choice is handed back. Everything here works on plain strings and the
// file system, so it is tested without a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace filedlg {

// One entry of a filter list: "Quorbits SAV file" with "*.sav".
struct FilterPair {
  std::string Description;
  std::string Pattern;  // one or more patterns separated by ';'
};

// Reads a filter list: zero-terminated texts in pairs (description, pattern), ended by an
// empty text. Reading stops at the end marker, after maxBytes bytes, or at a description
// without a pattern; what was read until then is kept. Null gives no entries.
std::vector<FilterPair> ParseFilter(const char* filter, std::size_t maxBytes = 4096);

// True when name matches one of the ';'-separated patterns ('*' any run, '?' one
// character), letters compared without regard to case, as the old file system did.
bool MatchesPattern(std::string_view name, std::string_view patterns);
// True when the text holds a wildcard ('*' or '?').
bool IsPattern(std::string_view text);

// A folder's contents: sub-folders (with ".." first unless the folder is the root) and
// the files that match the pattern, each sorted by name. Names starting with '.' are
// left out. Error is set (and the lists are empty) when the folder cannot be read.
struct FolderListing {
  std::vector<std::string> Folders;
  std::vector<std::string> Files;
  std::string Error;
};
FolderListing ListFolder(const std::string& folder, std::string_view patterns);

// Joins a folder and a name; an absolute name stands alone. "~" or "~/..." at the start
// of the name means the home folder. The result is normalised ("a/./b/../c" is "a/c").
std::string JoinPath(const std::string& folder, std::string_view name);
// The normalised absolute form of a path: "." and ".." resolved as text, duplicate and
// trailing slashes dropped ("/" stays).
std::string NormalisePath(std::string_view path);
// The folder part and the last part of a path ("/a/b.sav" -> "/a", "b.sav").
std::string FolderOf(const std::string& path);
std::string NameOf(const std::string& path);

// The current folder, the home folder ($HOME, else the password entry, else "/"), and
// the roots the drives box offers: the root and the home folder.
std::string CurrentFolder();
std::string HomeFolder();
std::vector<std::string> Roots();

bool IsFolder(const std::string& path);
bool IsFile(const std::string& path);

// What the text in the name box asks for, seen from the current folder.
struct Request {
  enum class Kind {
    Nothing,  // empty text
    Pattern,  // list with this pattern (Folder set when the text named one too)
    Folder,   // change to Folder
    File,     // choose Path
  };
  Kind What = Kind::Nothing;
  std::string Folder;   // Pattern / Folder: the folder to show
  std::string Pattern;  // Pattern: the new pattern
  std::string Path;     // File: the full path
};
Request Interpret(const std::string& currentFolder, std::string_view typed);

// Checks a chosen path before it is handed back: none when it may be returned, else the
// message for the user. mustExist: OFN_FILEMUSTEXIST; bufferSize: the caller's buffer
// in bytes, which must hold the path and its terminator.
enum class Refusal { None, Missing, NotAFile, TooLong };
Refusal CheckChoice(const std::string& path, bool mustExist, std::size_t bufferSize);
std::string RefusalMessage(Refusal refusal, const std::string& path, std::size_t bufferSize);

}  // namespace filedlg
