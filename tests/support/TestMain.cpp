// The test program's start: the programs' resources are registered first, as each
// program does at its own start, and every test begins from a fresh process state.
#include <gtest/gtest.h>

#include "resources/Catalog.h"
#include "tests/support/ProcessState.h"

namespace {

class FreshStateForEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
  RegisterResourceCatalog(ProgramResources());
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateForEachTest);
  return RUN_ALL_TESTS();
}
