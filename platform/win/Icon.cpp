/*
 * Gives icon resources small handles and turns them into RGBA for the host window. LoadIcon adds a
 * picture's address to a list on first use, and the handle is its position plus one, so 0 stays
 * free for "no icon". The list never shrinks, which keeps handles valid.
 */
#include "platform/win/Icon.h"

#include <string>
#include <vector>

#include "platform/gdi/HardwarePalette.h"
#include "platform/res/Resources.h"

namespace {

// Handle value n names pictures[n - 1].
std::vector<const MaskedPicture*>& Pictures() {
  static std::vector<const MaskedPicture*> pictures;
  return pictures;
}

}  // namespace

HICON LoadIcon(HINSTANCE, const char* name) {
  const MaskedPicture* picture = name ? FindIcon(name) : nullptr;
  if (!picture) return HICON();
  std::vector<const MaskedPicture*>& pictures = Pictures();
  // The search compares addresses, so a picture loaded twice keeps its first handle.
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] == picture) return HICON(static_cast<std::uint16_t>(i + 1));
  // Handles are 16 bits wide and start at 1, so 65535 is the last.
  if (pictures.size() >= 65535) return HICON();
  pictures.push_back(picture);
  return HICON(static_cast<std::uint16_t>(pictures.size()));
}

const MaskedPicture* IconPicture(HICON icon) {
  const std::vector<const MaskedPicture*>& pictures = Pictures();
  // The test for 0 also guards the subtraction below.
  if (!icon || icon.value > pictures.size()) return nullptr;
  return pictures[icon.value - 1u];
}

HostIcon HostIconOf(HICON icon) {
  HostIcon out;
  const MaskedPicture* picture = IconPicture(icon);
  if (!picture) return out;
  const Picture& image = picture->Image;
  const std::size_t pixels = static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height);
  // Both the pixels and the mask must cover the whole picture, as the loop reads them without
  // further checks.
  if (image.Width <= 0 || image.Height <= 0 || image.Pixels.size() < pixels || picture->Transparent.size() < pixels)
    return out;
  out.width = image.Width;
  out.height = image.Height;
  out.rgba.resize(pixels * 4);
  const HardwarePalette& palette = TheHardwarePalette();
  for (std::size_t i = 0; i < pixels; ++i) {
    // Colours are looked up now; a later palette change needs a new call.
    const PALETTEENTRY& e = palette.Entries[image.Pixels[i]];
    out.rgba[i * 4 + 0] = e.peRed;
    out.rgba[i * 4 + 1] = e.peGreen;
    out.rgba[i * 4 + 2] = e.peBlue;
    // The mask becomes alpha: 0 where transparent, 255 elsewhere.
    out.rgba[i * 4 + 3] = picture->Transparent[i] ? 0 : 255;
  }
  return out;
}
