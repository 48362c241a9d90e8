// The SDL host: one native window holding our whole desktop. Full-screen for the main
// program, placed as HostPlacement asks (one display, all of them, a resizable window:
// PlacedHost.cpp), a normal window sized to the first top-level window for the merge
// tool, or a window made by someone else (given by its native id, or by a Foreign
// placement) that we draw into. Presents through GL on a hardware driver, else
// straight into the window's own pixels (see PresenterChoice.h).
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/Compose.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/HostPlacement.h"
#include "platform/backend/sdl/DesktopScale.h"
#include "platform/backend/PresentLog.h"
#include "platform/backend/Presenter.h"

// Where the host window comes from: made by us (foreignWindow 0), or a native window of
// someone else's (an X window id), taken with SDL_CreateWindowFrom. A foreign window is
// never given GL (it is not ours to change), keeps its own size and may change it.
struct HostWindowSource {
  std::uintptr_t foreignWindow = 0;
};

class SdlBackend : public Backend {
 public:
  explicit SdlBackend(HostWindowSource source = {}) : source_(source) {}
  ~SdlBackend() override;

  bool Start(HostMode mode) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void FitHostWindow(int width, int height, const std::string& title) override;
  std::string StartFailure() const override { return startFailure_; }
  void SetHostTitle(const std::string& title) override;
  void SetHostIcon(const HostIcon& icon) override;
  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitEvents(int timeoutMs) override;
  void WakeOn(const std::vector<int>& fds) override { wakeFds_ = fds; }
  bool NeedsRedraw() const override { return forceRedraw_; }
  bool Frame(Scene& scene) override;
  void SetCursor(const CursorImage* image) override;
  void AllowScreenSaver(bool allow) override;
  void RaiseHost() override;
  int DesktopDpi() const override { return DesktopXftDpi(); }
  DisplayRect CentreArea() const override { return centre_; }
  void ToggleFullScreen() override;

 private:
  bool OpenWindow(int width, int height, const std::string& title, Uint32 extraFlags, int x = SDL_WINDOWPOS_CENTERED,
                  int y = SDL_WINDOWPOS_CENTERED);
  bool OpenForeignWindow();
  // Opens the full-screen host where RequestedHostPlacement() says.
  bool OpenPlacedHost();
  // The display the placement asks for (-1: none named nor numbered); a name that is
  // not there is a usage error, and the program ends with 2.
  int WantedDisplay() const;
  // The part of the foreign window on the display asked for (empty when none is on it).
  DisplayRect ForeignPart() const;
  // True when we draw into someone else's window (source_ or the placement says so).
  bool IsForeign() const;
  // That window's X id (0: the root window).
  std::uint64_t ForeignWindowId() const {
    return source_.foreignWindow ? source_.foreignWindow : RequestedHostPlacement().foreignWindow;
  }
  // After a size change of a host that may resize: the new size, reported once.
  void NoteResize(std::vector<HostEvent>& out);
  // A GL presenter on a new GL window when GL is wanted and is not a software renderer;
  // else nothing (window_ stays null). Reports the choice.
  void TryGl(int width, int height, const std::string& title, Uint32 flags, int x, int y);
  // The direct presenter, or the texture one where the window's pixels are not 32 bits.
  void UseCpu(const std::string& reason);
  void Pace();
  // Hands the window layer one HostLost event, the first time it is called.
  void ReportLoss(std::vector<HostEvent>& out);

  HostWindowSource source_;
  HostMode mode_ = HostMode::FullScreen;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  SDL_Cursor* cursor_ = nullptr;
  int width_ = 0, height_ = 0;
  int refreshHz_ = 60;
  DisplayRect centre_;
  DisplayRect foreignPart_;  // the part of a foreign window drawn on; w 0: all of it
  bool goneReported_ = false;
  SceneTracker tracker_;
  bool forceRedraw_ = false;
  bool lossReported_ = false;
  std::string presenterReason_;
  std::string startFailure_;  // why the host window could not be had (StartFailure)
  std::vector<int> wakeFds_;
  bool saverHeldOff_ = false;
  PresentLog presentLog_;
  FramePacer pacer_;  // only whether the window is seen: the refresh pacing is Pace's
  std::chrono::steady_clock::time_point nextFrame_{};
};
