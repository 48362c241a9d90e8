#include "platform/text/ShortPath.h"

namespace {

constexpr std::string_view Ellipsis = "...";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string ShortenPathFromLeft(std::string_view path, int width, const std::function<int(std::string_view)>& measure) {
  if (measure(path) <= width) return std::string(path);
  auto shortened = [&](std::size_t from) { return std::string(Ellipsis) + std::string(path.substr(from)); };
  // Whole names first: each "/" after the first letter, leftmost first, starts a shorter tail.
  for (std::size_t slash = path.find('/', 1); slash != std::string_view::npos && slash + 1 < path.size();
       slash = path.find('/', slash + 1)) {
    std::string candidate = shortened(slash);
    if (measure(candidate) <= width) return candidate;
  }
  // The last name alone is too wide: keep as much of its end as fits.
  std::size_t lastName = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  std::size_t at = lastName == std::string_view::npos ? 0 : lastName + 1;
  for (; at < path.size(); ++at) {
    if (IsContinuation(path[at])) continue;
    std::string candidate = shortened(at);
    if (measure(candidate) <= width) return candidate;
  }
  return std::string(Ellipsis);
}
