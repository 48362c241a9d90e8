// libFuzzer target: palette text, read into colours and the 256-entry palette.
#include "fuzz/PaletteDriver.h"
#include "fuzz/FuzzMain.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckPaletteInput)
