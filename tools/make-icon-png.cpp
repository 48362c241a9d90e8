// Writes the program icon "Orvo_icon" as a PNG for the desktop's icon theme, scaled up by
// nearest neighbour (the icon is pixel art) with its transparent pixels transparent.
//   make-icon-png OUT.png SIZE
// The PNG is written by hand: 8-bit RGBA rows, each with filter 0, in a zlib stream of
// stored (uncompressed) deflate blocks, which every PNG reader takes. An icon of 256 x 256
// is 256 KiB that way, which is no matter for an icon theme.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/HardwarePalette.h"
#include "platform/res/Resources.h"
#include "resources/Catalog.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return (b << 16) | a;
}

void PutBig32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A zlib stream holding data in stored deflate blocks of at most 65535 bytes.
Bytes StoredZlib(const Bytes& data) {
  Bytes out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary; 0x7801 % 31 == 0
  std::size_t at = 0;
  do {
    const std::size_t length = std::min<std::size_t>(data.size() - at, 65535);
    const bool last = at + length == data.size();
    out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    out.push_back(static_cast<std::uint8_t>(length & 0xFF));
    out.push_back(static_cast<std::uint8_t>(length >> 8));
    out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
    out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < data.size());
  PutBig32(out, Adler32(data));
  return out;
}

void PutChunk(Bytes& png, const char (&type)[5], const Bytes& body) {
  PutBig32(png, static_cast<std::uint32_t>(body.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  PutBig32(png, Crc32(png.data() + start, png.size() - start));
}

Bytes EncodePng(int width, int height, const Bytes& rgba) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, static_cast<std::uint32_t>(width));
  PutBig32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filter 0, no interlace
  PutChunk(png, "IHDR", header);
  Bytes rows;
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    rows.push_back(0);  // filter: none
    rows.insert(rows.end(), rgba.begin() + static_cast<std::ptrdiff_t>(y * stride),
                rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride));
  }
  PutChunk(png, "IDAT", StoredZlib(rows));
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  RegisterResourceCatalog(ProgramResources());
  if (argc != 3) {
    std::fprintf(stderr, "usage: make-icon-png OUT.png SIZE\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  const MaskedPicture* icon = FindIcon("Orvo_icon");
  if (icon == nullptr || icon->Image.Width <= 0 || icon->Image.Height <= 0) {
    std::fprintf(stderr, "make-icon-png: the icon Orvo_icon is not among the resources\n");
    return 1;
  }
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "make-icon-png: size %s is not 1..1024\n", argv[2]);
    return 2;
  }
  const auto& colours = TheHardwarePalette().Entries;  // the system colours the icon uses
  Bytes rgba;
  rgba.reserve(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int sx = x * icon->Image.Width / size, sy = y * icon->Image.Height / size;
      const PALETTEENTRY& c = colours[icon->Image.At(sx, sy)];
      const bool clear = icon->IsTransparent(sx, sy);
      rgba.insert(rgba.end(), {c.peRed, c.peGreen, c.peBlue, static_cast<std::uint8_t>(clear ? 0 : 255)});
    }
  }
  const Bytes png = EncodePng(size, size, rgba);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  if (!out.flush()) {
    std::fprintf(stderr, "make-icon-png: could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
