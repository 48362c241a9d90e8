#include "gif/GifWriter.h"

#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr std::size_t BufferBytes = 1 << 16;

ColorMapObject* MapOf(const TGifPalette& palette) {
  GifColorType colours[256];
  for (int k = 0; k < 256; ++k) colours[k] = GifColorType{palette[k].Red, palette[k].Green, palette[k].Blue};
  return GifMakeMapObject(256, colours);
}

// True when a colour some pixel of the frame shows differs in the global table.
bool NeedsOwnTable(const TDeltaFrame& frame, const TGifPalette& palette, const TGifPalette& global) {
  // Used leaves out indices seen only in pixels made transparent, so a moved colour that no drawn
  // pixel shows costs no 256-entry local table.
  for (int k = 0; k < 256; ++k)
    if (frame.Used[k] && !(palette[k] == global[k])) return true;
  return false;
}

}  // namespace

TGifWriter::TGifWriter(int fd, int width, int height, bool loop)
    : fd_(fd), width_(width), height_(height), loop_(loop), delta_(width, height) {
  buffer_.reserve(BufferBytes);
}

TGifWriter::~TGifWriter() {
  // An unfinished file is abandoned: giflib's state goes, nothing more is written.
  if (gif_) {
    int ignored = 0;
    // Output refuses data while fd_ is negative, so the trailer that closing produces never
    // reaches the caller's descriptor.
    fd_ = -1;
    EGifCloseFile(gif_, &ignored);
  }
}

int TGifWriter::Output(GifFileType* gif, const std::uint8_t* data, int length) {
  auto* self = static_cast<TGifWriter*>(gif->UserData);
  // giflib takes a count other than length as a failed write, so 0 makes the put call in progress
  // fail.
  if (self->fd_ < 0 || !self->error_.empty()) return 0;
  self->buffer_.insert(self->buffer_.end(), data, data + length);
  self->bytes_ += static_cast<std::uint64_t>(length);
  if (self->buffer_.size() >= BufferBytes && !self->Flush()) return 0;
  return length;
}

bool TGifWriter::Flush() {
  std::size_t done = 0;
  // write may take only a part: if 40000 of 65600 bytes go out, the next call asks for the other
  // 25600. An interrupted call is repeated; a result of 0 sets no errno, so it is reported as a
  // full disk.
  while (done < buffer_.size()) {
    const ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = std::strerror(n < 0 ? errno : ENOSPC);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool TGifWriter::Failed(const char* what, int gifError) {
  // A failed write says why itself; otherwise giflib's reason.
  if (error_.empty()) error_ = std::string(what) + ": " + GifErrorString(gifError);
  return false;
}

bool TGifWriter::Start(const TGifPalette& palette) {
  started_ = true;
  int error = 0;
  gif_ = EGifOpen(this, &TGifWriter::Output, &error);
  if (!gif_) return Failed("GIF start", error);
  // Selects GIF89a, which the extensions need. It must precede the screen descriptor, since that
  // call writes the version header.
  EGifSetGifVersion(gif_, true);
  global_ = palette;
  ColorMapObject* map = MapOf(palette);
  const int put = EGifPutScreenDesc(gif_, width_, height_, 8, 0, map);
  GifFreeMapObject(map);
  if (put != GIF_OK) return Failed("GIF screen", gif_->Error);
  if (loop_) {
    // Played forever: the application extension browsers read, with a count of 0.
    static const char application[] = "NETSCAPE2.0";
    static const std::uint8_t forever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif_, 11, application) != GIF_OK ||
        EGifPutExtensionBlock(gif_, sizeof forever, forever) != GIF_OK || EGifPutExtensionTrailer(gif_) != GIF_OK)
      return Failed("GIF loop", gif_->Error);
  }
  return true;
}

bool TGifWriter::AddFrame(const std::uint8_t* indices, const TGifPalette& palette, int delayCs) {
  if (finished_ || !error_.empty()) return false;
  if (!started_ && !Start(palette)) return false;
  if (!gif_) return false;
  TDeltaFrame& frame = delta_.Next(indices, palette);

  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;  // the next frame draws over this one
  control.DelayTime = delayCs;
  control.TransparentColor = frame.Transparent;
  GifByteType extension[4];
  const int length = static_cast<int>(EGifGCBToExtension(&control, extension));
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK)
    return Failed("GIF frame", gif_->Error);

  ColorMapObject* own = NeedsOwnTable(frame, palette, global_) ? MapOf(palette) : nullptr;
  if (!own && gif_->Image.ColorMap) {
    // giflib keeps a copy of the last frame's own table and, up to 5.2.1, drops it
    // without freeing it when the next frame has none: so it is freed here.
    GifFreeMapObject(gif_->Image.ColorMap);
    gif_->Image.ColorMap = nullptr;
  }
  const int put = EGifPutImageDesc(gif_, frame.Left, frame.Top, frame.Width, frame.Height, false, own);
  if (own) GifFreeMapObject(own);
  if (put != GIF_OK) return Failed("GIF frame", gif_->Error);
  // The whole rectangle in one call: giflib takes any run of the image's pixels.
  if (EGifPutLine(gif_, frame.Pixels.data(), static_cast<int>(frame.Pixels.size())) != GIF_OK)
    return Failed("GIF pixels", gif_->Error);
  return true;
}

bool TGifWriter::Finish() {
  if (finished_ || !error_.empty()) return false;
  finished_ = true;
  if (!gif_) {
    error_ = "no frame to write";
    return false;
  }
  int error = 0;
  const int closed = EGifCloseFile(gif_, &error);  // writes the trailer through Output
  // The destructor closes whatever gif_ still holds, so clearing it prevents a second close.
  gif_ = nullptr;
  if (closed != GIF_OK) return Failed("GIF end", error);
  return error_.empty() && Flush();
}
