// Which GL renderers count as drawing on the CPU (they get the direct window-surface
// path), and how QUORBS_PRESENTER is read.
#include "platform/backend/sdl/PresenterChoice.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Names match anywhere in the string and without regard to case, so LLVMPIPE and Mesa X11 swrast
// both count. The bare word LLVM must not be enough: the radeonsi string carries LLVM 15.0.6 and
// still stands for a hardware renderer. An empty name counts as hardware too.
TEST(PresenterChoice, SoftwareRenderersAreKnownByName) {
  struct Case {
    const char* renderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"LLVMPIPE", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
}

// Values compare with case, so GL gives Auto, just like vulkan, an empty value and an unset
// variable.
TEST(PresenterChoice, TheEnvironmentOverridesOnlyWithAKnownValue) {
  struct Case {
    const char* value;
    PresenterAsk ask;
  } cases[] = {
      {"gl", PresenterAsk::Gl},   {"cpu", PresenterAsk::Cpu},     {"", PresenterAsk::Auto},
      {"GL", PresenterAsk::Auto}, {"vulkan", PresenterAsk::Auto}, {nullptr, PresenterAsk::Auto},
  };
  const char* old = std::getenv("QUORBS_PRESENTER");
  // A copy, because setenv and unsetenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  for (const Case& c : cases) {
    if (c.value)
      setenv("QUORBS_PRESENTER", c.value, 1);
    else
      unsetenv("QUORBS_PRESENTER");
    EXPECT_EQ(PresenterAskFromEnvironment(), c.ask) << (c.value ? c.value : "(unset)");
  }
  // A variable that was unset must end up unset again, not empty.
  if (old)
    setenv("QUORBS_PRESENTER", saved.c_str(), 1);
  else
    unsetenv("QUORBS_PRESENTER");
}

}  // namespace
