/*
 * Stands in for a real display: events are queued by hand and frames are composed into memory.
 * Start may take the screen size from the made-up displays, Frame composes when the pacer allows
 * it and the scene changed, and the readback methods look at that last composed screen. The
 * requested size and the composed size are kept apart, since a resize takes effect in the pixels
 * only at the next present.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include "platform/backend/HostPlacement.h"

bool HeadlessBackend::Start(HostMode mode) {
  mode_ = mode;
  const HostPlacement& p = RequestedHostPlacement();
  const bool placeable = p.kind == HostPlacement::Kind::Display || p.kind == HostPlacement::Kind::AllDisplays;
  // These cases succeed with the size left as it was and no display chosen.
  if (mode != HostMode::FullScreen || displays_.empty() || !placeable) return true;
  placed_ = ChooseDisplays(displays_, p.display, pointerX_, pointerY_, p.kind == HostPlacement::Kind::AllDisplays);
  if (!placed_.error.empty()) return false;
  width_ = placed_.area.w;
  height_ = placed_.area.h;
  return true;
}

DisplayRect HeadlessBackend::CentreArea() const {
  // After a Resize to another size the chosen area no longer describes the screen, so the centre
  // falls back to the whole of it.
  if (placed_.index >= 0 && placed_.area.w == width_ && placed_.area.h == height_) return placed_.centre;
  return DisplayRect{0, 0, width_, height_};
}

void HeadlessBackend::FitHostWindow(int width, int height, const std::string& title) {
  if (mode_ != HostMode::Window) return;
  width_ = width;
  height_ = height;
  title_ = title;
}

void HeadlessBackend::PollEvents(std::vector<HostEvent>& out) {
  out.insert(out.end(), pending_.begin(), pending_.end());
  pending_.clear();
}

bool HeadlessBackend::Frame(Scene& scene) {
  ++frames_;
  // The pacer is asked first: while it refuses, the tracker is not consulted, so the change is
  // still there for a later Frame to find.
  if (!pacer_.MayPresent(FramePacer::Clock::now()) || !tracker_.Changed(scene)) return false;
  lastRecomposed_ = composer_.Update(scene);
  shownWidth_ = composer_.Width();
  shownHeight_ = composer_.Height();
  ++presents_;
  return true;
}

void HeadlessBackend::SetCursor(const CursorImage* image) {
  if (image)
    cursor_ = *image;
  else
    cursor_.reset();
}

std::vector<std::uint8_t> HeadlessBackend::ComposeRgb() const {
  // Looked up at the time of the call, so a palette change shows here without a new present.
  const HardwarePalette& p = TheHardwarePalette();
  const std::vector<std::uint8_t>& indices = composer_.Indices();
  std::vector<std::uint8_t> rgb(indices.size() * 3);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const PALETTEENTRY& e = p.Entries[indices[i]];
    rgb[i * 3] = e.peRed;
    rgb[i * 3 + 1] = e.peGreen;
    rgb[i * 3 + 2] = e.peBlue;
  }
  return rgb;
}

std::uint8_t HeadlessBackend::IndexAt(int x, int y) const {
  // Before the first present the shown size is 0 x 0, so every position gives index 0, and RgbAt
  // then gives the colour of palette entry 0.
  if (x < 0 || y < 0 || x >= shownWidth_ || y >= shownHeight_) return 0;
  return Indices()[static_cast<std::size_t>(y) * shownWidth_ + x];
}

std::array<std::uint8_t, 3> HeadlessBackend::RgbAt(int x, int y) const {
  const PALETTEENTRY& e = TheHardwarePalette().Entries[IndexAt(x, y)];
  return {e.peRed, e.peGreen, e.peBlue};
}
