#include "shell/ShellOptions.h"

TShellOptions ShellOptions;
