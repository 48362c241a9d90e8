// The include check the build runs before compiling (cmake/CheckLayers.cmake): the tree
// itself passes, and small trees show that a reach up, sideways or out of the layers fails
// with the file named, while reaches down (also through a layer in between) pass.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct TCheckResult {
  int Status = -1;
  std::string Output;
};

TCheckResult RunCheck(const std::string& sourceDir, const std::string& layersFile) {
  const std::string command = std::string("'") + QUORBS_CMAKE_COMMAND + "' -DSOURCE_DIR='" + sourceDir +
                              "' -DLAYERS='" + layersFile + "' -P '" + QUORBS_SOURCE_DIR +
                              "/cmake/CheckLayers.cmake' 2>&1";
  TCheckResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 512> chunk{};
  while (std::fgets(chunk.data(), chunk.size(), pipe)) result.Output += chunk.data();
  const int status = pclose(pipe);
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

TEST(LayerOrder, TheTreeKeepsItsLayers) {
  const TCheckResult result = RunCheck(QUORBS_SOURCE_DIR, std::string(QUORBS_BINARY_DIR) + "/layers.txt");
  EXPECT_EQ(result.Status, 0) << result.Output;
}

// Three layers: low, mid (uses low) and top (uses mid); side uses low only. Each case adds
// one file with one include.
struct TReachCase {
  const char* Name;
  const char* File;
  const char* Include;
  bool Passes;
};

class LayerReach : public ::testing::TestWithParam<TReachCase> {};

TEST_P(LayerReach, OnlyReachesDownPass) {
  const TReachCase& c = GetParam();
  TempFolder tree;
  tree.Write("layers.txt",
             "layer low low\nuses low \n"
             "layer mid mid mid/sub\nuses mid low\n"
             "layer top top\nuses top mid\n"
             "layer side side\nuses side low\n");
  for (const char* dir : {"low", "mid", "mid/sub", "top", "side", "elsewhere"})
    std::filesystem::create_directories(tree.Path() / dir);
  for (const char* header : {"low/L.h", "mid/M.h", "mid/sub/S.h", "top/T.h", "side/D.h", "elsewhere/E.h"})
    tree.Write(header, "#pragma once\n");
  tree.Write(c.File, std::string("#include <vector>\n#include ") + c.Include + "\n");

  const TCheckResult result = RunCheck(tree.Path().string(), tree / "layers.txt");
  if (c.Passes) {
    EXPECT_EQ(result.Status, 0) << result.Output;
  } else {
    EXPECT_NE(result.Status, 0) << result.Output;
    EXPECT_NE(result.Output.find(c.File), std::string::npos) << result.Output;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerReach,
                         ::testing::Values(TReachCase{"down", "mid/Use.cpp", "\"low/L.h\"", true},
                                           TReachCase{"down_through_a_layer", "top/Use.cpp", "\"low/L.h\"", true},
                                           TReachCase{"own_sub_folder", "mid/Use.h", "\"mid/sub/S.h\"", true},
                                           TReachCase{"same_folder", "low/Use.cpp", "\"L.h\"", true},
                                           TReachCase{"up", "low/Use.cpp", "\"mid/M.h\"", false},
                                           TReachCase{"up_from_a_header", "mid/sub/Use.h", "\"top/T.h\"", false},
                                           TReachCase{"sideways", "side/Use.cpp", "\"mid/M.h\"", false},
                                           TReachCase{"out_of_the_layers", "top/Use.cpp", "\"elsewhere/E.h\"", false}),
                         [](const ::testing::TestParamInfo<TReachCase>& p) { return std::string(p.param.Name); });

}  // namespace
