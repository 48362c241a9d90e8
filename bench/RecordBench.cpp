// quorbs44 --record as the program runs it: 10 s of the default preset ("Preset 00" of a
// fresh settings file) at 640x480 and 50 frames a second, 500 frames, written to a GIF.
// Reports the process's CPU time for the whole recording (cpu_per_recorded_s: CPU seconds
// per second of film; 0.2 is five times faster than real time), the file's size, the size
// `gifsicle -O3` makes of the same file (size_vs_gifsicle_O3: ours over its), and whether
// gifsicle --info and ImageMagick's identify read it (1) or complain (0), when they are
// installed (scripts/setup bench installs them).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/win/Host.h"
#include "shell/GifRecording.h"
#include "shell/ShellOptions.h"
#include "shell/UserMessages.h"

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::uint64_t SizeOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

bool Installed(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void RecordDefaultPreset(benchmark::State& state) {
  const std::filesystem::path previous = std::filesystem::current_path();
  char folder[] = "/tmp/quorbs-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  std::filesystem::current_path(folder);  // a fresh settings file: the default presets
  const std::string file = std::string(folder) + "/rings.gif";
  TRecordRequest request;
  request.File = file;  // 640x480, 10 s, 50 frames a second, looping: the defaults
  SetMessageSink([](const TFileMessage&) {});
  // A terminal would get the progress bar: standard error goes nowhere meanwhile.
  const int savedError = dup(STDERR_FILENO);
  const int nowhere = open("/dev/null", O_WRONLY);
  double cpu = 0;
  int code = 0, runs = 0;
  for (auto _ : state) {
    ShellOptions = TShellOptions{};
    ShellOptions.Preset = "Preset 00";
    ShellOptions.Seed = 1;
    dup2(nowhere, STDERR_FILENO);
    const double start = ProcessCpuSeconds();
    code = RecordGif(request);
    cpu += ProcessCpuSeconds() - start;
    dup2(savedError, STDERR_FILENO);
    ShutdownWindowSystem();
    ++runs;
  }
  close(nowhere);
  close(savedError);
  ShellOptions = TShellOptions{};
  SetMessageSink(nullptr);
  if (code != 0) {
    state.SkipWithError("the recording failed");
  } else {
    const std::uint64_t bytes = SizeOf(file);
    state.counters["frames"] = RecordFrames(request);
    state.counters["cpu_per_recorded_s"] = cpu / runs / request.Seconds;
    state.counters["bytes"] = static_cast<double>(bytes);
    if (Installed("gifsicle")) {
      const std::string optimised = std::string(folder) + "/O3.gif";
      if (std::system(("gifsicle -O3 '" + file + "' -o '" + optimised + "'").c_str()) == 0) {
        state.counters["gifsicle_O3_bytes"] = static_cast<double>(SizeOf(optimised));
        state.counters["size_vs_gifsicle_O3"] = static_cast<double>(bytes) / static_cast<double>(SizeOf(optimised));
      }
      state.counters["gifsicle_reads"] = std::system(("gifsicle --info '" + file + "' >/dev/null 2>" + folder +
                                                      "/info.err && ! test -s " + folder + "/info.err")
                                                         .c_str()) == 0;
    }
    if (Installed("identify"))
      state.counters["identify_reads"] = std::system(("identify '" + file + "' >/dev/null 2>" + folder +
                                                      "/id.err && ! test -s " + folder + "/id.err")
                                                         .c_str()) == 0;
  }
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(folder);
}
BENCHMARK(RecordDefaultPreset)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

}  // namespace
