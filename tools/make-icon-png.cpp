// Writes a program's desktop icon as a compressed PNG (libpng) for the icon theme.
//   make-icon-png PROGRAM SIZE OUT.png     PROGRAM: quorbs44 or o_merge; SIZE 1..1024
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/IconArt.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-icon-png PROGRAM SIZE OUT.png\n");
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[2], &end, 10);
  if (*argv[2] == '\0' || *end != '\0' || size < 1 || size > 1024) {
    std::fprintf(stderr, "make-icon-png: size %s is not 1..1024\n", argv[2]);
    return 2;
  }
  const auto rgba = DrawIcon(argv[1], static_cast<int>(size));
  if (rgba.empty()) {
    std::fprintf(stderr, "make-icon-png: no icon for %s (quorbs44 or o_merge)\n", argv[1]);
    return 2;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, argv[3], 0, rgba.data(), 0, nullptr)) {
    std::fprintf(stderr, "make-icon-png: could not write %s: %s\n", argv[3], image.message);
    std::remove(argv[3]);
    return 1;
  }
  return 0;
}
