// The test program's start: the programs' resources are registered first, as each
// program does at its own start.
#include <gtest/gtest.h>

#include "resources/Catalog.h"

int main(int argc, char** argv) {
  RegisterResourceCatalog(ProgramResources());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
