// Small file helpers the programs' file readers share: the message a reader hands back
// for the user, the last part of a path for those messages, and a plain existence test.
//
//   std::vector<TFileMessage> problems = ...;   // the caller shows each one
//   problems.push_back({"Could not open " + FileNameOf(path), "File Error"});
#pragma once

#include <string>

// A message box the caller must show: text and caption.
struct TFileMessage {
  std::string Text;
  std::string Caption;
  friend bool operator==(const TFileMessage&, const TFileMessage&) = default;
};

// The last part of a path, for messages.
std::string FileNameOf(const std::string& path);

// True when the folder has an entry of that name of any kind: file, folder, link (even
// one that points nowhere), device.
bool FileExists(const std::string& name);

// A file name from the command line, for a program the launcher started in the user's
// data folder: a relative name is taken in $QUORBS_CALLER_FOLDER (where the launcher was
// started) when that is set to an absolute folder; otherwise the name as it stands.
std::string FromCallerFolder(const std::string& path);
