// libFuzzer target: palette text, read into colours and the 256-entry palette.
#include "fuzz/FuzzMain.h"
#include "fuzz/PaletteDriver.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckPaletteInput)
