// The headless host: no display, no waiting. The screen size is settable; the composed
// screen can be read back as palette indices or RGB; the cursor shown, the screen-saver
// state and raise requests are recorded. Input is injected as host events.
//
//   auto host = std::make_unique<HeadlessBackend>(640, 480);
//   HeadlessBackend* h = host.get();
//   UseBackend(std::move(host));
//   ... h->Inject({HostEvent::Kind::MouseDown, 10, 10}); ... h->ComposeRgb();
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/Compose.h"
#include "platform/backend/FramePacer.h"

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(int width = 640, int height = 480) : width_(width), height_(height) {}

  // A full-screen host with a made-up display list (FakeDisplays) covers what
  // RequestedHostPlacement() chooses from it, as the SDL host does with the real list.
  bool Start(HostMode mode) override;
  int ScreenWidth() const override { return width_; }
  int ScreenHeight() const override { return height_; }
  void FitHostWindow(int width, int height, const std::string& title) override;
  void SetHostTitle(const std::string& title) override { title_ = title; }
  void SetHostIcon(const HostIcon& icon) override { icon_ = icon; }
  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitEvents(int) override { ++waits_; }
  bool CanWait() const override { return false; }
  bool Frame(Scene& scene) override;
  void SetCursor(const CursorImage* image) override;
  void AllowScreenSaver(bool allow) override { screenSaverAllowed_ = allow; }
  void RaiseHost() override { ++raises_; }

  DisplayRect CentreArea() const override;

  // Test side.
  // Displays side by side as no virtual X server here can place them, and the pointer's
  // place among them; used by the next Start.
  void FakeDisplays(std::vector<DisplayRect> displays, int pointerX, int pointerY) {
    displays_ = std::move(displays);
    pointerX_ = pointerX;
    pointerY_ = pointerY;
  }
  // The choice the last Start made from the fake displays (index -1: none made).
  const DisplayChoice& Placed() const { return placed_; }
  void Inject(const HostEvent& e) { pending_.push_back(e); }
  // Whether the display would show what is presented (false: a hidden output, a covered
  // window): while not, Frame presents nothing and the changes wait for the next one.
  void SetShown(bool shown) { pacer_.SetShown(shown); }
  // The host window took a new size, as a resizable or a saver's window does: the screen
  // becomes width x height and the window layer hears of it (HostEvent::Resized).
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
    HostEvent e;
    e.kind = HostEvent::Kind::Resized;
    e.x = width;
    e.y = height;
    pending_.push_back(e);
  }
  // The screen as presented by the last Frame that found a change: palette indices, and
  // (r, g, b) bytes looked up in the hardware palette as it is now.
  const std::vector<std::uint8_t>& Indices() const { return composer_.Indices(); }
  // The part of the screen the last present recomposed (kept up to date frame by frame,
  // as the CPU presenter does).
  RECT LastRecomposed() const { return lastRecomposed_; }
  std::vector<std::uint8_t> ComposeRgb() const;
  std::array<std::uint8_t, 3> RgbAt(int x, int y) const;
  std::uint8_t IndexAt(int x, int y) const;

  int Frames() const { return frames_; }
  int Presents() const { return presents_; }
  int Waits() const { return waits_; }
  int Raises() const { return raises_; }
  bool ScreenSaverAllowed() const { return screenSaverAllowed_; }
  const std::string& Title() const { return title_; }
  // The icon the host window was given (none before).
  const std::optional<HostIcon>& Icon() const { return icon_; }
  HostMode Mode() const { return mode_; }
  // The cursor shown (none when hidden).
  const std::optional<CursorImage>& Cursor() const { return cursor_; }

 private:
  int width_, height_;
  HostMode mode_ = HostMode::FullScreen;
  std::string title_;
  std::optional<HostIcon> icon_;
  std::vector<HostEvent> pending_;
  int shownWidth_ = 0, shownHeight_ = 0;
  SceneTracker tracker_;
  FramePacer pacer_;
  ScreenComposer composer_;
  RECT lastRecomposed_;
  std::optional<CursorImage> cursor_;
  int frames_ = 0, presents_ = 0, waits_ = 0, raises_ = 0;
  std::vector<DisplayRect> displays_;
  int pointerX_ = 0, pointerY_ = 0;
  DisplayChoice placed_;
  bool screenSaverAllowed_ = true;
};
