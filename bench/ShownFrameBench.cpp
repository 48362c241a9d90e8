// The default preset's frame at what it costs with the X11 presenter: after each frame a
// second thread copies the frame's clip list out of the colour buffer into a screen of its
// own, as the display server does with the shared pixmap, so the lines the next frame
// writes are in the other core's cache. With `paced` the loop also waits a refresh
// interval between frames, as the program does, and other work may take the cache
// meanwhile. The CPU column is the drawing thread's alone (the copy is the server's).
//   Args: rings, screen width, paced (0/1), floor (0 the presenter's work, 1 the least
//   such a frame must store, FloorStore.h)
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "bench/FloorStore.h"
#include "bench/RingScreen.h"
#include "platform/backend/ColourScreen.h"
#include "platform/backend/GroupRects.h"
#include "platform/backend/x11/ShmPresenter.h"

namespace {

// The display server's side: copies the rectangles it is shown from `pixels` into a
// screen of the same size, one frame at a time, while the drawing thread waits.
class DisplayReader {
 public:
  DisplayReader(const std::uint32_t* pixels, int width, int height)
      : pixels_(pixels), width_(width), screen_(static_cast<std::size_t>(width) * height), thread_([this] { Run(); }) {}
  ~DisplayReader() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Show(const std::vector<RECT>& rects) {
    std::unique_lock<std::mutex> lock(mutex_);
    rects_ = rects;
    pending_ = true;
    wake_.notify_all();
    wake_.wait(lock, [this] { return !pending_; });
  }

 private:
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return pending_ || stop_; });
      if (stop_) return;
      for (const RECT& r : rects_)
        for (int y = r.top; y < r.bottom; ++y) {
          const std::size_t at = static_cast<std::size_t>(y) * width_ + r.left;
          std::memcpy(screen_.data() + at, pixels_ + at, 4 * static_cast<std::size_t>(r.right - r.left));
        }
      pending_ = false;
      wake_.notify_all();
    }
  }
  const std::uint32_t* pixels_;
  int width_;
  std::vector<std::uint32_t> screen_;
  std::vector<RECT> rects_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool pending_ = false, stop_ = false;
  std::thread thread_;
};

void PresetFrameShown(benchmark::State& state) {
  RingScreen screen(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false);
  const bool paced = state.range(2) != 0, floor = state.range(3) != 0;
  Surface& s = screen.window;
  const int groupsPerRow = static_cast<int>(s.GroupWords()) * 64;
  ColourScreen colours;
  colours.Update(screen.scene, TheHardwarePalette());
  FloorStore least(s);
  DisplayReader display(floor ? least.out.data() : colours.Colours(), s.Width, s.Height);
  std::vector<RECT> rects;
  double sent = 0;
  std::uint32_t colour = 1;
  for (auto _ : state) {
    screen.Step(true);
    rects.clear();
    if (floor) {
      least.Store(s, ++colour);
      AppendGroupRects(least.written, groupsPerRow, s.Width, s.Height, ShmPresenter::Block, rects);
    } else {
      colours.Update(screen.scene, TheHardwarePalette());
      AppendGroupRects(colours.WrittenGroups(), colours.GroupsPerRow(), s.Width, s.Height, ShmPresenter::Block,
                       rects);
    }
    display.Show(rects);
    sent += static_cast<double>(PixelsIn(rects));
    if (paced) std::this_thread::sleep_for(std::chrono::microseconds(14000));
  }
  state.counters["sent%"] = 100 * sent / (static_cast<double>(state.iterations()) * s.Width * s.Height);
}
BENCHMARK(PresetFrameShown)
    ->ArgNames({"rings", "width", "paced", "floor"})
    ->ArgsProduct({{40}, {1920, 3840}, {0, 1}, {0, 1}})
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

}  // namespace
