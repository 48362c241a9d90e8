// libFuzzer target: the settings file as the main program opens, reads and saves into it.
#include "fuzz/SettingsDriver.h"
#include "fuzz/FuzzMain.h"

QUORBS_FUZZ_TARGET(fuzz_drivers::CheckSettingsInput)
