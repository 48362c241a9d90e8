// The include check the build runs before compiling (cmake/CheckLayers.cmake): the tree
// itself passes, and small trees show that a reach up, sideways or out of the layers fails
// with the file named, while reaches down (also through a layer in between) pass.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

// Status is the script's exit code, 0 for a pass. It stays -1 when the command could not be
// started or did not exit normally, so neither can be mistaken for a pass.
struct TCheckResult {
  int Status = -1;
  std::string Output;
};

// Runs the check script through a shell, using CMake's script mode. The -D definitions have to
// come before -P for the script to see them. The single quotes keep a path with spaces in one
// piece, and 2>&1 is needed because popen captures standard output only, while CMake writes its
// errors to standard error.
TCheckResult RunCheck(const std::string& sourceDir, const std::string& layersFile) {
  const std::string command = std::string("'") + QUORBS_CMAKE_COMMAND + "' -DSOURCE_DIR='" + sourceDir +
                              "' -DLAYERS='" + layersFile + "' -P '" + QUORBS_SOURCE_DIR +
                              "/cmake/CheckLayers.cmake' 2>&1";
  TCheckResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  // A line longer than 511 characters arrives in several pieces, which the appending joins again.
  // The loop reads to the end of the output before pclose waits for the process.
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe)) result.Output += chunk.data();
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself, so the code has to be extracted, and
  // only after a normal exit.
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Uses the real source tree with the layer list from the build folder, so a forbidden include
// added anywhere the check looks fails here, with the script's message in the test output.
TEST(LayerOrder, TheTreeKeepsItsLayers) {
  const TCheckResult result = RunCheck(QUORBS_SOURCE_DIR, std::string(QUORBS_BINARY_DIR) + "/layers.txt");
  EXPECT_EQ(result.Status, 0) << result.Output;
}

// Three layers: low, mid (uses low) and top (uses mid); side uses low only. Each case adds
// one file with one include.
struct TReachCase {
  // Becomes the end of the test's name, so it must be unique within its suite and hold only
  // letters, digits and underscores.
  const char* Name;
  const char* File;
  // Carries its own quotes or angle brackets, since both forms are tested.
  const char* Include;
  bool Passes;
};

class LayerReach : public ::testing::TestWithParam<TReachCase> {};

TEST_P(LayerReach, OnlyReachesDownPass) {
  const TReachCase& c = GetParam();
  TempFolder tree;
  // A layer line gives a name and then its folders, so mid owns both mid and mid/sub. The uses
  // line of top names mid but not low; low is still allowed there because mid uses it. The folder
  // elsewhere belongs to no layer.
  tree.Write("layers.txt",
             "layer low low\nuses low \n"
             "layer mid mid mid/sub\nuses mid low\n"
             "layer top top\nuses top mid\n"
             "layer side side\nuses side low\n");
  for (const char* dir : {"low", "mid", "mid/sub", "top", "side", "elsewhere"})
    std::filesystem::create_directories(tree.Path() / dir);
  for (const char* header : {"low/L.h", "mid/M.h", "mid/sub/S.h", "top/T.h", "side/D.h", "elsewhere/E.h"})
    tree.Write(header, "#pragma once\n");
  // The <vector> line puts a system header into every case, so passing cases also show that such
  // includes are let through.
  tree.Write(c.File, std::string("#include <vector>\n#include ") + c.Include + "\n");

  const TCheckResult result = RunCheck(tree.Path().string(), tree / "layers.txt");
  if (c.Passes) {
    EXPECT_EQ(result.Status, 0) << result.Output;
  } else {
    EXPECT_NE(result.Status, 0) << result.Output;
    // A non-zero status alone could come from some other script error; the file's path in the
    // output ties the failure to this include.
    EXPECT_NE(result.Output.find(c.File), std::string::npos) << result.Output;
  }
}

// The bracketed cases repeat the directions of the quoted ones, so writing <top/T.h> instead of
// "top/T.h" does not get round the order. "L.h" has no folder and stands for the header beside the
// including file, and <sys/stat.h> matches nothing in the tree, so it passes as a system header.
INSTANTIATE_TEST_SUITE_P(Cases, LayerReach,
                         ::testing::Values(TReachCase{"down", "mid/Use.cpp", "\"low/L.h\"", true},
                                           TReachCase{"down_through_a_layer", "top/Use.cpp", "\"low/L.h\"", true},
                                           TReachCase{"own_sub_folder", "mid/Use.h", "\"mid/sub/S.h\"", true},
                                           TReachCase{"same_folder", "low/Use.cpp", "\"L.h\"", true},
                                           TReachCase{"up", "low/Use.cpp", "\"mid/M.h\"", false},
                                           TReachCase{"up_from_a_header", "mid/sub/Use.h", "\"top/T.h\"", false},
                                           TReachCase{"sideways", "side/Use.cpp", "\"mid/M.h\"", false},
                                           TReachCase{"out_of_the_layers", "top/Use.cpp", "\"elsewhere/E.h\"", false},
                                           TReachCase{"angle_brackets_down", "top/Use.cpp", "<mid/sub/S.h>", true},
                                           TReachCase{"angle_brackets_up", "low/Use.cpp", "<top/T.h>", false},
                                           TReachCase{"angle_brackets_sideways", "side/Use.h", "<mid/M.h>", false},
                                           TReachCase{"angle_brackets_system", "low/Use.cpp", "<sys/stat.h>", true}),
                         [](const ::testing::TestParamInfo<TReachCase>& p) { return std::string(p.param.Name); });

// The platform's parts are layers of their own, in the build's order: with the build's own
// layer list, a part including a later part is refused, quoted or in angle brackets, and
// an earlier part may be included.
class PlatformPartReach : public ::testing::TestWithParam<TReachCase> {};

// Copies the build's own layer list into a small tree, so a change to the order of the real
// platform parts shows up here, whereas LayerReach tests the rules on an invented list.
TEST_P(PlatformPartReach, APartUsesOnlyTheOnesBelowIt) {
  const TReachCase& c = GetParam();
  TempFolder tree;
  std::ifstream layers(std::string(QUORBS_BINARY_DIR) + "/layers.txt");
  tree.Write("layers.txt", std::string(std::istreambuf_iterator<char>(layers), {}));
  for (const char* dir : {"platform", "platform/gdi", "platform/text", "platform/backend", "platform/win",
                          "platform/controls"})
    std::filesystem::create_directories(tree.Path() / dir);
  for (const char* header : {"platform/Types.h", "platform/gdi/Surface.h", "platform/text/Font.h",
                             "platform/backend/Backend.h", "platform/win/Window.h", "platform/controls/Button.h"})
    tree.Write(header, "#pragma once\n");
  tree.Write(c.File, std::string("#include ") + c.Include + "\n");

  const TCheckResult result = RunCheck(tree.Path().string(), tree / "layers.txt");
  // Comparing the two truth values covers both kinds of case: an allowed include must pass and a
  // forbidden one must be refused.
  EXPECT_EQ(result.Status == 0, c.Passes) << result.Output;
}

// The last case matters because platform/gdi lies inside platform on disk. Nesting gives no right
// of access: the base part may not include gdi, although gdi may include the base.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformPartReach,
    ::testing::Values(TReachCase{"gdi_uses_base", "platform/gdi/Use.cpp", "\"platform/Types.h\"", true},
                      TReachCase{"win_uses_backend", "platform/win/Use.cpp", "\"platform/backend/Backend.h\"", true},
                      TReachCase{"controls_use_text", "platform/controls/Use.cpp", "<platform/text/Font.h>", true},
                      TReachCase{"gdi_reaches_text", "platform/gdi/Use.h", "\"platform/text/Font.h\"", false},
                      TReachCase{"backend_reaches_win", "platform/backend/Use.cpp", "\"platform/win/Window.h\"", false},
                      TReachCase{"gdi_reaches_controls_in_brackets", "platform/gdi/Use.cpp",
                                    "<platform/controls/Button.h>", false},
                      TReachCase{"base_reaches_gdi", "platform/Use.cpp", "\"platform/gdi/Surface.h\"", false}),
    [](const ::testing::TestParamInfo<TReachCase>& p) { return std::string(p.param.Name); });

}  // namespace
