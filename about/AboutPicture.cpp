#include "about/AboutPicture.h"

std::array<std::uint8_t, AboutPictureSize> AboutPicture{};
