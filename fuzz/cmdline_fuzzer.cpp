// libFuzzer target: the command lines of quorbs44 and o_merge.
#include "fuzz/CommandLineDriver.h"
#include "fuzz/FuzzMain.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckCommandLineInput)
