// libFuzzer target: the help viewer's text, read into lines.
#include "fuzz/FuzzMain.h"
#include "fuzz/HelpDriver.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckHelpInput)
