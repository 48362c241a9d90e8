#include "tools/IconArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gdi/HardwarePalette.h"
#include "resources/Art.h"
#include "resources/Catalog.h"

namespace {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};  // premultiplied, 0..1

Rgba Opaque(std::uint8_t index, float brightness = 1) {
  const PALETTEENTRY& c = TheHardwarePalette().Entries[index];
  return {c.peRed / 255.f * brightness, c.peGreen / 255.f * brightness, c.peBlue / 255.f * brightness, 1};
}

// One coloured ring between two octagon radii (fractions of the outer radius).
struct Ring {
  float inner, outer;
  std::uint8_t colour;
};
// From the rim inwards, the colours of the icon resource; black between them.
constexpr std::array<Ring, 8> Rings{{{0.93f, 1.00f, Colour::DarkGrey},
                                     {0.83f, 0.93f, Colour::Red},
                                     {0.68f, 0.78f, Colour::Yellow},
                                     {0.54f, 0.63f, Colour::Green},
                                     {0.41f, 0.49f, Colour::Cyan},
                                     {0.27f, 0.36f, Colour::Blue},
                                     {0.15f, 0.22f, Colour::Magenta},
                                     {0.00f, 0.09f, Colour::White}}};

// The regular octagon's radius through (x, y): flat sides up, down, left and right.
float OctagonRadius(float x, float y) {
  x = std::fabs(x);
  y = std::fabs(y);
  return std::max({x, y, (x + y) * 0.70710678f});
}

// A ring set centred at (cx, cy) with outer radius r, in icon fractions; alpha 0 outside.
Rgba RingSet(float x, float y, float cx, float cy, float r, float brightness) {
  const float n = OctagonRadius(x - cx, y - cy) / r;
  if (n > 1) return {};
  for (const Ring& ring : Rings)
    if (n >= ring.inner && n < ring.outer) return Opaque(ring.colour, brightness);
  return Opaque(Colour::Black);
}

Rgba Over(Rgba top, Rgba under) {
  const float k = 1 - top.a;
  return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

Rgba QuorbsAt(float x, float y) { return RingSet(x, y, 0.5f, 0.5f, 0.49f, 1); }

// The copy in front, the source behind it and dimmer.
Rgba MergeAt(float x, float y) {
  return Over(RingSet(x, y, 0.62f, 0.62f, 0.37f, 1), RingSet(x, y, 0.36f, 0.36f, 0.34f, 0.6f));
}

template <typename Shape>
std::vector<std::uint8_t> Sample(int size, Shape shape) {
  constexpr int Steps = 4;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int py = 0; py < size; ++py)
    for (int px = 0; px < size; ++px) {
      Rgba sum;
      for (int sy = 0; sy < Steps; ++sy)
        for (int sx = 0; sx < Steps; ++sx) {
          Rgba c = shape((px + (sx + 0.5f) / Steps) / size, (py + (sy + 0.5f) / Steps) / size);
          sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
        }
      const float a = sum.a / (Steps * Steps);
      auto channel = [&](float premultiplied) {
        const float straight = sum.a > 0 ? premultiplied / sum.a : 0;
        return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.f, 1.f) * 255));
      };
      out.insert(out.end(),
                 {channel(sum.r), channel(sum.g), channel(sum.b), static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  return out;
}

// The icon resource itself, each pixel of the result the average of the resource pixels
// it covers (sizes up to the resource's own).
std::vector<std::uint8_t> FromResource(int size) {
  const MaskedPicture& icon = ProgramIcon();
  return Sample(size, [&](float x, float y) {
    const int ix = std::min(icon.Image.Width - 1, static_cast<int>(x * icon.Image.Width));
    const int iy = std::min(icon.Image.Height - 1, static_cast<int>(y * icon.Image.Height));
    return icon.IsTransparent(ix, iy) ? Rgba{} : Opaque(icon.Image.At(ix, iy));
  });
}

}  // namespace

std::vector<std::uint8_t> DrawIcon(std::string_view program, int size) {
  if (program == "quorbs44") return size <= ProgramIcon().Image.Width ? FromResource(size) : Sample(size, QuorbsAt);
  if (program == "o_merge") return Sample(size, MergeAt);
  return {};
}
