/*
 * Finds a help file and turns it into lines ready to show. FindHelpFile gives the path,
 * ReadHelpLines reads a limited amount from it, and SplitLines breaks that up. Failure is an empty
 * optional, whereas empty text is a valid result with no lines.
 */
#include "platform/commdlg/HelpText.h"

#include <unistd.h>

#include "platform/PlainFile.h"
#include "platform/commdlg/FileChooser.h"

namespace helptext {

namespace {

std::string ProgramFolder() {
  std::string buffer(4096, '\0');
  ssize_t got = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (got <= 0) return {};
  // readlink writes no terminator; its count alone says where the path ends.
  buffer.resize(static_cast<std::size_t>(got));
  return filedlg::FolderOf(buffer);
}

}  // namespace

std::optional<std::string> FindHelpFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (filedlg::IsFile(name)) return name;
    return std::nullopt;
  }
  std::string here = filedlg::JoinPath(filedlg::CurrentFolder(), name);
  if (filedlg::IsFile(here)) return here;
  std::string folder = ProgramFolder();
  if (!folder.empty()) {
    std::string beside = filedlg::JoinPath(folder, name);
    if (filedlg::IsFile(beside)) return beside;
  }
  return std::nullopt;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // Skips the '\n' of a pair, which would otherwise add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\t') {
      // Fills to the next stop: 5 spaces after 3 characters, 8 after 8.
      line.append(8 - line.size() % 8, ' ');
    } else if (static_cast<unsigned char>(c) < 32) {
      line += ' ';
    } else {
      line += c;
    }
  }
  // Text ending in a line end gets no extra empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::optional<std::vector<std::string>> ReadHelpLines(const std::string& path) {
  // Only a plain file is read: a pipe of that name cannot hang the viewer.
  std::optional<std::vector<std::uint8_t>> bytes = ReadPlainFile(path, MaxBytes + 1);
  if (!bytes) return std::nullopt;
  // The one byte asked for beyond MaxBytes tells a longer file from one that fits exactly.
  const bool cut = bytes->size() > MaxBytes;
  if (cut) bytes->resize(MaxBytes);
  std::vector<std::string> lines = SplitLines(std::string(bytes->begin(), bytes->end()));
  if (cut) lines.push_back("[The help file is longer than the viewer shows.]");
  return lines;
}

}  // namespace helptext
