// Replays, through the fuzz targets' own checks, every input the fuzzers have found
// (tests/fuzz_regressions/<target>/) and every seed of their corpora (fuzz/corpus/<target>/),
// so a fault once found stays fixed and the seeds stay valid inputs in every test run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fuzz/CommandLineDriver.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/HelpDriver.h"
#include "fuzz/MergeDriver.h"
#include "fuzz/PaletteDriver.h"
#include "fuzz/PictureDriver.h"
#include "fuzz/SettingsDriver.h"

namespace {

using Driver = std::function<std::string(const std::uint8_t*, std::size_t, const std::string&)>;

struct TargetCase {
  const char* Target;
  Driver Check;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.Target; }

const TargetCase Targets[] = {
    {"palette", fuzz_drivers::CheckPaletteInput}, {"settings", fuzz_drivers::CheckSettingsInput},
    {"merge", fuzz_drivers::CheckMergeInput},     {"help", fuzz_drivers::CheckHelpInput},
    {"picture", fuzz_drivers::CheckPictureInput}, {"cmdline", fuzz_drivers::CheckCommandLineInput},
};

std::vector<std::filesystem::path> InputsOf(const std::string& target) {
  std::vector<std::filesystem::path> files;
  for (const std::string& folder : {std::string(QUORBS_SOURCE_DIR) + "/tests/fuzz_regressions/" + target,
                                    std::string(QUORBS_SOURCE_DIR) + "/fuzz/corpus/" + target}) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzRegression : public ::testing::TestWithParam<TargetCase> {
 protected:
  void SetUp() override { scratch_ = fuzz_support::MakeScratchFolder(); }
  void TearDown() override { fuzz_support::RemoveScratchFolder(scratch_); }
  std::string scratch_;
};

TEST_P(FuzzRegression, EveryKeptInputPassesTheChecks) {
  ASSERT_FALSE(scratch_.empty());
  std::vector<std::filesystem::path> inputs = InputsOf(GetParam().Target);
  ASSERT_FALSE(inputs.empty()) << "no seeds for " << GetParam().Target;
  for (const auto& path : inputs) {
    fuzz_support::Bytes bytes = fuzz_support::ReadFile(path.string());
    EXPECT_EQ(GetParam().Check(bytes.data(), bytes.size(), scratch_), "") << path;
  }
  // The drivers leave nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(scratch_));
}

// Inputs no fuzzer needs to find: the empty file and every length around the header and
// the first entry's end, cut from a good file.
TEST_P(FuzzRegression, EveryCutOfAGoodFilePassesTheChecks) {
  fuzz_support::Bytes good = DefaultSettingsFileBytes();
  const std::string target = GetParam().Target;
  if (target == "palette")
    good = fuzz_support::ReadFile(std::string(QUORBS_SOURCE_DIR) + "/fuzz/corpus/palette/rainbow.pal");
  if (target == "help") good = fuzz_support::ReadFile(std::string(QUORBS_SOURCE_DIR) + "/resources/Quorbs44.hlp");
  for (std::size_t length : {0, 1, 2, 3, 4, 5, 35, 36, 333, 334, 335, 663, 664, 665}) {
    length = std::min(length, good.size());
    EXPECT_EQ(GetParam().Check(good.data(), length, scratch_), "") << "first " << length << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(Targets),
                         [](const ::testing::TestParamInfo<TargetCase>& param) {
                           return std::string(param.param.Target);
                         });

}  // namespace
