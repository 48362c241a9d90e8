// The SDL host: one native window holding our whole desktop. Full-screen at the display's
// desktop size (taken once, at start-up) for the main program, or a normal window sized
// to the first top-level window for the merge tool. Presents through GL, or through the
// CPU presenter where no GL context can be had (or QUORBS_PRESENTER=cpu asks for it).
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>

#include "platform/backend/Backend.h"
#include "platform/backend/Compose.h"
#include "platform/backend/sdl/DesktopScale.h"
#include "platform/backend/sdl/Presenter.h"

class SdlBackend : public Backend {
 public:
  ~SdlBackend() override;

  bool Start(HostMode mode) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void FitHostWindow(int width, int height, const std::string& title) override;
  void SetHostTitle(const std::string& title) override;
  void SetHostIcon(const HostIcon& icon) override;
  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitEvents(int timeoutMs) override;
  bool Frame(Scene& scene) override;
  void SetCursor(const CursorImage* image) override;
  void AllowScreenSaver(bool allow) override;
  void RaiseHost() override;
  int DesktopDpi() const override { return DesktopXftDpi(); }

 private:
  bool OpenWindow(int width, int height, const std::string& title, Uint32 extraFlags);
  void Pace();
  // Hands the window layer one HostLost event, the first time it is called.
  void ReportLoss(std::vector<HostEvent>& out);

  HostMode mode_ = HostMode::FullScreen;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  SDL_Cursor* cursor_ = nullptr;
  int width_ = 0, height_ = 0;
  int refreshHz_ = 60;
  SceneTracker tracker_;
  bool forceRedraw_ = false;
  bool lossReported_ = false;
  std::chrono::steady_clock::time_point nextFrame_{};
};
