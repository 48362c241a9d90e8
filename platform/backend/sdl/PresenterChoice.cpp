/*
 * Reads the presenter asked for from the environment, spots GL renderers that draw on the CPU and
 * reports the choice; the variables are read anew on each call.
 */
#include "platform/backend/sdl/PresenterChoice.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

PresenterAsk PresenterAskFromEnvironment() {
  const char* p = std::getenv("QUORBS_PRESENTER");
  // Matches are exact and case-sensitive, so "GL" gives Auto.
  if (p && std::strcmp(p, "gl") == 0) return PresenterAsk::Gl;
  if (p && std::strcmp(p, "x11") == 0) return PresenterAsk::X11;
  if (p && std::strcmp(p, "cpu") == 0) return PresenterAsk::Cpu;
  return PresenterAsk::Auto;
}

bool IsSoftwareRenderer(const std::string& renderer) {
  std::string r = renderer;
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (r.find(name) != std::string::npos) return true;
  return false;
}

void ReportPresenterChoice(const char* name, const std::string& reason) {
  const char* v = std::getenv("QUORBS_VERBOSE");
  if (v && std::strcmp(v, "1") == 0) std::fprintf(stderr, "quorbs: presenter: %s (%s)\n", name, reason.c_str());
}
