// A new file written whole before it gets its name: made without one in the folder it is
// to live in (O_TMPFILE) and linked to a name once complete, so a program killed while
// writing it leaves nothing behind and no reader ever meets it half written. Linking
// never replaces a file: a name already taken is reported and left as it is. Where the
// file system has no O_TMPFILE, a named temporary beside it ("NAME.XXXXXX") stands in,
// linked the same way and removed when the object goes.
//
//   TUnnamedFile file(path, 0666);
//   if (file.Fd() < 0) report file.Error();
//   ... write the bytes to file.Fd() ...
//   switch (file.LinkAs(path)) { case TLinked::Yes: ...; case TLinked::Taken: ...; case TLinked::Failed: ... }
#pragma once

#include <string>

#include <sys/types.h>

enum class TLinked { Yes, Taken, Failed };
// Named: the named temporary whatever the file system has (what the tests of the
// stand-in use).
enum class TTemporaryKind { Unnamed, Named };

class TUnnamedFile {
 public:
  // Made in the folder of beside (a path; the file itself need not exist), with mode
  // less the umask, as an ordinary new file gets it.
  TUnnamedFile(const std::string& beside, mode_t mode, TTemporaryKind kind = TTemporaryKind::Unnamed);
  ~TUnnamedFile();  // closes it; a named temporary goes too
  TUnnamedFile(const TUnnamedFile&) = delete;
  TUnnamedFile& operator=(const TUnnamedFile&) = delete;

  // Open for reading and writing; -1 when it could not be made.
  int Fd() const { return fd_; }

  // Puts the bytes on the disk (once) and links the file as path, in the same folder.
  // Taken: path exists already and is left alone; another name may be tried.
  TLinked LinkAs(const std::string& path);

  // The system's reason when it could not be made, synced or linked.
  const std::string& Error() const { return error_; }

 private:
  int fd_ = -1;
  std::string temporary_;  // the named stand-in's path, empty for an unnamed file
  bool synced_ = false;
  std::string error_;
};
