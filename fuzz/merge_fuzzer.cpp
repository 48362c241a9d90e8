// libFuzzer target: the merge tool's name listing, entry reading and copying.
#include "fuzz/FuzzMain.h"
#include "fuzz/MergeDriver.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckMergeInput)
