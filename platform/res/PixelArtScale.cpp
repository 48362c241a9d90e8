/*
 * Enlarges a grid of colours by splitting the factor into passes of 2, then 3, then one plain
 * enlargement for the rest, each pass reading the grid the last one made. Every output cell is
 * copied from an input cell or from Outside, so no new value can appear. Masked pictures go
 * through the same path, with transparency carried as an extra colour and split off again at the
 * end.
 */
#include "platform/res/PixelArtScale.h"

namespace {

// Outside is handed on so that a chained pass sees the same surroundings at the edges.
PixelGrid Blank(const PixelGrid& like, int factor) {
  return PixelGrid{like.Width * factor, like.Height * factor,
                   std::vector<int>(static_cast<std::size_t>(like.Width * factor) * like.Height * factor, 0),
                   like.Outside};
}

void Put(PixelGrid& g, int x, int y, int v) { g.Cells[static_cast<std::size_t>(y * g.Width + x)] = v; }

// Scale2x: each pixel E becomes 2 x 2; a corner takes the colour of its two neighbours
// when they agree and the other two differ.
PixelGrid Scale2x(const PixelGrid& in) {
  PixelGrid out = Blank(in, 2);
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x) {
      const int b = in.At(x, y - 1), d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y), h = in.At(x, y + 1);
      // When opposite neighbours match, the pixel stays a flat block. With b = d = 1 and e = f = h
      // = 0 the rule holds and just the top-left corner becomes 1.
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
PixelGrid Scale3x(const PixelGrid& in) {
  PixelGrid out = Blank(in, 3);
  for (int y = 0; y < in.Height; ++y)
    for (int x = 0; x < in.Width; ++x) {
      const int a = in.At(x - 1, y - 1), b = in.At(x, y - 1), c = in.At(x + 1, y - 1);
      const int d = in.At(x - 1, y), e = in.At(x, y), f = in.At(x + 1, y);
      const int g = in.At(x - 1, y + 1), h = in.At(x, y + 1), i = in.At(x + 1, y + 1);
      int o[9] = {e, e, e, e, e, e, e, e, e};
      if (b != h && d != f) {
        o[0] = d == b ? d : e;
        // An edge middle follows a smoothed corner beside it if the corner at its other end
        // differs from e. With b = c = d = 1 and the rest 0, o[0] and o[1] become 1 while o[3]
        // stays 0, since g equals e.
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

PixelGrid Enlarge(const PixelGrid& in, int factor) {
  PixelGrid out = Blank(in, factor);
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x) Put(out, x, y, in.At(x / factor, y / factor));
  return out;
}

}  // namespace

PixelGrid ScalePixelArt(const PixelGrid& grid, int factor) {
  PixelGrid g = grid;
  // Also keeps a factor of 0 out of the loop below, which would never end because 0 % 2 is 0.
  if (factor < 1) return g;
  while (factor % 2 == 0) {
    g = Scale2x(g);
    factor /= 2;
  }
  while (factor % 3 == 0) {
    g = Scale3x(g);
    factor /= 3;
  }
  return factor > 1 ? Enlarge(g, factor) : g;
}

MaskedPicture ScaleMaskedPicture(const MaskedPicture& picture, int factor) {
  // Pixels are bytes, so -1 cannot clash with a real index, and the cast back loses nothing. As
  // Outside too, it makes the picture's surroundings count as transparent when edges are smoothed.
  constexpr int Clear = -1;
  const Picture& img = picture.Image;
  PixelGrid grid{img.Width, img.Height, {}, Clear};
  grid.Cells.reserve(img.Pixels.size());
  for (int y = 0; y < img.Height; ++y)
    for (int x = 0; x < img.Width; ++x) grid.Cells.push_back(picture.IsTransparent(x, y) ? Clear : img.At(x, y));
  const PixelGrid big = ScalePixelArt(grid, factor);
  MaskedPicture out;
  out.Image = Picture{big.Width, big.Height, std::vector<std::uint8_t>(big.Cells.size(), 0)};
  out.Transparent.assign(big.Cells.size(), 0);
  for (std::size_t i = 0; i < big.Cells.size(); ++i) {
    if (big.Cells[i] == Clear)
      out.Transparent[i] = 1;
    else
      out.Image.Pixels[i] = static_cast<std::uint8_t>(big.Cells[i]);
  }
  return out;
}
