// libFuzzer target: the settings file as the main program opens, reads and saves into it.
#include "fuzz/FuzzMain.h"
#include "fuzz/SettingsDriver.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckSettingsInput)
