// Where quorbs44 --record writes its GIF, by what the name is:
//  - a regular file, or a name not there yet: written as a temporary beside it and put in
//    place only when complete, so a reader never sees half a file, a failed or stopped
//    write leaves nothing behind, and a file already there is replaced only by a whole
//    new one, with its mode kept. The temporary has no name (O_TMPFILE) where the file
//    system allows it, so even SIGKILL leaves nothing; elsewhere it is "NAME.XXXXXX".
//  - a symbolic link: followed; the file it points at is written as above, the link stays.
//  - "-" (standard output), a FIFO or a character device: written straight through, in
//    order, with no temporary. Standard output on a terminal is refused: a GIF there is
//    only noise.
//  - a read-only file, a folder, a socket or a block device: refused.
//
//   TRecordTarget out("rings.gif");
//   if (out.Fd() < 0) report out.Error();
//   ... write(out.Fd(), ...) ...
//   if (!out.Commit()) report out.Error();   // else the destructor drops the temporary
#pragma once

#include <memory>
#include <string>

#include "platform/UnnamedFile.h"

class TRecordTarget {
 public:
  explicit TRecordTarget(std::string path);
  ~TRecordTarget();
  TRecordTarget(const TRecordTarget&) = delete;
  TRecordTarget& operator=(const TRecordTarget&) = delete;

  // Where the bytes go, -1 when the target was refused or could not be opened.
  int Fd() const { return fd_; }
  // True when the bytes go straight to the target: what was written before a failure
  // stays written.
  bool Streamed() const { return streamed_; }
  // A temporary: writes it to the disk and puts it in place. A stream: closes it.
  bool Commit();
  // Why the target was refused or could not be written: "cannot write NAME: reason".
  const std::string& Error() const { return error_; }
  // The name as messages show it, control bytes escaped ("standard output" for "-").
  const std::string& Shown() const { return shown_; }

 private:
  void Open();
  bool OpenTemporary(unsigned mode);
  bool PlaceOverTarget();
  bool Fail(int error);
  bool Fail(const std::string& why);

  std::string path_;       // the name given
  std::string target_;     // the file written: path_, or where its links lead
  std::unique_ptr<TUnnamedFile> file_;  // the new file of a regular target, until placed
  std::string shown_, error_;
  int fd_ = -1;
  bool streamed_ = false, ownsFd_ = true;
};
