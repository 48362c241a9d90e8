// The main program from start to end: the modules' start-up, the about picture, the
// application object, single instance, the message loop and the shutdown. main() is
// RunQuorbits(); the tests run the same code on the headless backend.
//
//   int code = RunQuorbits();            // 0, or non-zero after a fatal start-up error
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TRandomSource;
class TRingsApp;

inline constexpr const char* AboutPictureFile = "Quorbs44.bit";

// Module start-up, in order: random numbers, paths (their message, if any, is shown),
// the palette list (emptied), the interval timer.
void ModuleStartup();

// The word a --seed N starts the sources with: N through splitmix64's finaliser (N plus
// 0x9E3779B97F4A7C15, then z ^= z >> 30, z *= 0xBF58476D1CE4E5B9, z ^= z >> 27,
// z *= 0x94D049BB133111EB, z ^= z >> 31), its high 32 bits. The sources' first draws
// change slowly with their seed, so neighbouring seeds would start alike without it.
std::uint32_t MixedSeed(std::uint32_t seed);

// Seeds the program's uniform random source from the clock, or from ShellOptions.Seed
// (mixed) when set.
void SeedRandomStart();
// Starts a random source as TRandomSource::RandomStartup does, but from ShellOptions.Seed
// (mixed) instead of the clock when that is set: the program's own source at the module
// start-up, the engine state's when the main window is made.
void StartRandomSource(TRandomSource& source);

// Reads the about picture from fileName (looked up in the current folder): a missing
// file gives the message and a picture of random bits, about one byte in 64 set; a short
// file fills only the start; a longer one gives its first 4096 bytes.
void LoadAboutPicture(const std::string& fileName = AboutPictureFile);

struct TRunHooks {
  // Called after the module start-up (tests point PalettePath elsewhere here).
  std::function<void()> AfterModules;
  // Called once the application has started and has its main window, before the loop.
  std::function<void(TRingsApp&)> BeforeRun;
  // Called after every idle step with its result (see TRingsApp::AfterIdle).
  std::function<bool(bool)> AfterIdle;
};

// The whole program. Returns the exit code: 0 for a normal end and for a second instance
// (which raises the first one's window and ends), 1 after a fatal start-up error.
int RunQuorbits(const TRunHooks& hooks = {});
