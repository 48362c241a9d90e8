// libFuzzer target: the merge tool's name listing, entry reading and copying.
#include "fuzz/MergeDriver.h"
#include "fuzz/FuzzMain.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckMergeInput)
