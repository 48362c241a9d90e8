// libFuzzer target: the about picture reader.
#include "fuzz/FuzzMain.h"
#include "fuzz/PictureDriver.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckPictureInput)
