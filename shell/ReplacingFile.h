// A file written under a temporary name beside its final one and renamed into place only
// when it is complete: a reader never sees half a file, a failed or stopped write leaves
// nothing behind, and a file already there is replaced only by a whole new one.
//
//   TReplacingFile out("rings.gif");
//   if (out.Fd() < 0) report out.Error();
//   ... write(out.Fd(), ...) ...
//   if (!out.Commit()) report out.Error();   // else the destructor removes the temporary
#pragma once

#include <string>

class TReplacingFile {
 public:
  // Makes the temporary file ("PATH.XXXXXX", with the mode of an ordinary new file).
  explicit TReplacingFile(std::string path);
  ~TReplacingFile();
  TReplacingFile(const TReplacingFile&) = delete;
  TReplacingFile& operator=(const TReplacingFile&) = delete;

  // The temporary file's descriptor, -1 when it could not be made.
  int Fd() const { return fd_; }
  // Writes it to the disk, closes it and renames it to the final name.
  bool Commit();
  // Why the file could not be made or committed: "PATH: reason".
  const std::string& Error() const { return error_; }

 private:
  bool Fail(int error);
  std::string path_, temporary_, error_;
  int fd_ = -1;
};
