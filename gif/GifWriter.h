// An animated GIF written frame by frame from screens of palette indices, with giflib.
// Every frame shows exactly the colours of its palette: the first frame's palette is the
// global colour table, and a later frame carries a local table when one of the colours it
// draws differs there. A frame holds only what changed (see FrameDelta.h) and is left in
// place for the next one.
//
//   TGifWriter gif(fd, 640, 480, true);            // fd stays the caller's
//   for (...) if (!gif.AddFrame(indices, palette, 2)) report gif.Error();
//   if (!gif.Finish()) report gif.Error();
//
// Bytes go out through a buffer; the first failed write ends the file (every call after
// it returns false) and Error() names the system's reason.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gif/FrameDelta.h"

struct GifFileType;

class TGifWriter {
 public:
  // loop: the file plays forever (the NETSCAPE2.0 extension), else once.
  TGifWriter(int fd, int width, int height, bool loop);
  ~TGifWriter();
  TGifWriter(const TGifWriter&) = delete;
  TGifWriter& operator=(const TGifWriter&) = delete;

  // One frame of width x height indices (rows top first) in palette's colours, shown for
  // delayCs hundredths of a second.
  bool AddFrame(const std::uint8_t* indices, const TGifPalette& palette, int delayCs);
  // Ends the file (its trailer) and writes out what is buffered. A file with no frame is
  // an error.
  bool Finish();

  // Bytes handed to the file so far, buffered ones included.
  std::uint64_t Bytes() const { return bytes_; }
  const std::string& Error() const { return error_; }

 private:
  static int Output(GifFileType* gif, const std::uint8_t* data, int length);
  bool Start(const TGifPalette& palette);
  bool Flush();
  bool Failed(const char* what, int gifError);

  int fd_, width_, height_;
  bool loop_;
  GifFileType* gif_ = nullptr;
  bool started_ = false, finished_ = false;
  TGifPalette global_{};
  TFrameDelta delta_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t bytes_ = 0;
  std::string error_;
};
