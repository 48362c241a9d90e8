/*
 * Enlarges a mask by splitting the factor into twos, then threes, then a remainder, feeding each
 * pass the result of the one before. Every pass reads its input through At, where pixels past the
 * edge count as clear, and writes a fresh mask through Put.
 */
#include "resources/PixelArtScale.h"

namespace {

PixelMask Blank(int width, int height) {
  return PixelMask{width, height, std::vector<bool>(static_cast<std::size_t>(width) * height, false)};
}

// No bounds check, unlike At: x and y must lie inside the mask.
void Put(PixelMask& m, int x, int y, bool v) { m.Bits[static_cast<std::size_t>(y * m.Width + x)] = v; }

// Scale2x: each pixel E becomes 2 x 2; a corner takes the colour of its two neighbours
// when they agree and the other two differ.
PixelMask Scale2x(const PixelMask& in) {
  PixelMask out = Blank(in.Width * 2, in.Height * 2);
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x) {
      const bool b = in.At(x, y - 1), d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y), h = in.At(x, y + 1);
      // Holds when exactly one of b, h and one of d, f is set. With e clear, b and d set, f and h
      // clear, only the top-left quarter becomes set.
      const bool rule = b != h && d != f;
      Put(out, 2 * x, 2 * y, rule && d == b ? d : e);
      Put(out, 2 * x + 1, 2 * y, rule && b == f ? f : e);
      Put(out, 2 * x, 2 * y + 1, rule && d == h ? d : e);
      Put(out, 2 * x + 1, 2 * y + 1, rule && h == f ? f : e);
    }
  return out;
}

// Scale3x: the same idea on a 3 x 3 block, with the edge middles taken only where a
// diagonal runs through.
PixelMask Scale3x(const PixelMask& in) {
  PixelMask out = Blank(in.Width * 3, in.Height * 3);
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x) {
      const bool a = in.At(x - 1, y - 1), b = in.At(x, y - 1), c = in.At(x + 1, y - 1);
      const bool d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y);
      const bool g = in.At(x - 1, y + 1), h = in.At(x, y + 1), i = in.At(x + 1, y + 1);
      bool o[9] = {e, e, e, e, e, e, e, e, e};
      // The centre o[4] stays e. With e clear and b, c, d set but f, g, h clear, o[0] and o[1]
      // become set and o[3] stays clear.
      if (b != h && d != f) {
        o[0] = d == b ? d : e;
        o[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
        o[2] = b == f ? f : e;
        o[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
        o[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
        o[6] = d == h ? d : e;
        o[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
        o[8] = h == f ? f : e;
      }
      for (int k = 0; k < 9; ++k) Put(out, 3 * x + k % 3, 3 * y + k / 3, o[k]);
    }
  return out;
}

PixelMask Enlarge(const PixelMask& in, int factor) {
  PixelMask out = Blank(in.Width * factor, in.Height * factor);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) Put(out, x, y, in.At(x / factor, y / factor));
  return out;
}

}  // namespace

PixelMask ScalePixelArt(const PixelMask& mask, int factor) {
  PixelMask m = mask;
  // Must precede the loops: 0 % 2 is 0, so a zero factor would never leave the first one.
  if (factor < 1) return m;
  // Factor 12 runs Scale2x twice and Scale3x once; factor 10 runs Scale2x once and leaves 5 for
  // Enlarge.
  while (factor % 2 == 0) { m = Scale2x(m); factor /= 2; }
  while (factor % 3 == 0) { m = Scale3x(m); factor /= 3; }
  return factor > 1 ? Enlarge(m, factor) : m;
}
