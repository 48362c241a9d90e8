/*
 * Runs the program on a headless backend and turns each idle step into one GIF frame. The
 * AfterIdle hook does the recording inside RunQuorbits: it presents, adds the frame and posts the
 * quit message at the last frame or on a failure. Once the run returns, the outcome is sorted into
 * failure, early stop or success, and only success reaches Finish and then Commit.
 */
#include "shell/GifRecording.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "gif/GifWriter.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gdi/HardwarePalette.h"
#include "platform/win/Host.h"
#include "platform/win/MessageQueue.h"
#include "shell/RecordProgress.h"
#include "shell/RecordTarget.h"
#include "shell/ShellOptions.h"
#include "shell/StartUp.h"

namespace {

TGifPalette PaletteOf(const HardwarePalette& hardware) {
  TGifPalette palette;
  for (int k = 0; k < 256; ++k) {
    const PALETTEENTRY& e = hardware.Entries[k];
    palette[k] = TGifColour{e.peRed, e.peGreen, e.peBlue};
  }
  return palette;
}

}  // namespace

int RecordGif(const TRecordRequest& request) {
  // The delay is rounded down first and the count follows from it: 10 seconds at 33 frames a
  // second gives a delay of 3 and 1000 / 3 = 333 frames.
  const int total = RecordFrames(request), delay = FrameDelayCs(request.Rate);
  TRecordTarget out(request.File);
  if (out.Fd() < 0) {
    std::fprintf(stderr, "quorbs44: %s\n", out.Error().c_str());
    return 1;
  }
  const char* shown = out.Shown().c_str();
  auto host = std::make_unique<HeadlessBackend>(request.Width, request.Height);
  // Kept because the move below empties host, while the hook still needs the screen's indices.
  HeadlessBackend* headless = host.get();
  UseBackend(std::move(host));
  SetHostMode(HostMode::FullScreen);
  ShellOptions.Recording = true;

  TGifWriter gif(out.Fd(), request.Width, request.Height, request.Loop);
  const bool terminal = isatty(STDERR_FILENO) == 1;
  // Limits redrawing of the bar to about 200 times: 500 frames give a step of 3, and 150 give 1.
  const int barStep = total / 200 + 1;
  const std::size_t screenPixels = static_cast<std::size_t>(request.Width) * request.Height;
  int frames = 0;
  bool failed = false;
  TRunHooks hooks;
  hooks.AfterIdle = [&](bool again) {
    if (frames == total || failed) return again;  // the quit message is on its way
    PresentFrame();                               // what the host shows after this step
    // AddFrame gets a bare pointer, so the pixel count is checked first. A mismatch leaves the
    // writer's error empty, which selects the size message after the run.
    if (headless->Indices().size() != screenPixels ||
        !gif.AddFrame(headless->Indices().data(), PaletteOf(TheHardwarePalette()), delay))
      failed = true;
    else
      ++frames;
    if (terminal && (frames % barStep == 0 || frames == total))
      std::fprintf(stderr, "\r%s\033[K", ProgressLine(frames, total, gif.Bytes()).c_str());
    if (failed || frames == total) PostQuitMessage(0);
    return again;
  };
  const int code = RunQuorbits(hooks);
  ShellOptions.Recording = false;
  if (terminal) std::fputs("\r\033[K", stderr);

  if (failed) {
    const std::string why = gif.Error().empty() ? "the screen is not the size asked for" : gif.Error();
    std::fprintf(stderr, "quorbs44: cannot write %s: %s\n", shown, why.c_str());
    return 1;
  }
  if (code != 0 && frames == 0) return code;  // the start failed and said why (an unknown preset, no palettes)
  if (frames < total) {
    std::fprintf(stderr, "quorbs44: --record: stopped after %d of %d frames; %s\n", frames, total,
                 (out.Streamed() ? std::string("what went to ") + shown + " is not a whole GIF"
                                 : std::string(shown) + " was not written")
                     .c_str());
    // An early stop is a failure even when the program itself ended with 0.
    return code != 0 ? code : 1;
  }
  // Finish must precede Commit, which gives up the descriptor and puts the file in place.
  if (!gif.Finish()) {
    std::fprintf(stderr, "quorbs44: cannot write %s: %s\n", shown, gif.Error().c_str());
    return 1;
  }
  if (!out.Commit()) {
    std::fprintf(stderr, "quorbs44: %s\n", out.Error().c_str());
    return 1;
  }
  if (terminal) std::fprintf(stderr, "%s\n", RecordSummary(out.Shown(), frames, delay, gif.Bytes()).c_str());
  return 0;
}
