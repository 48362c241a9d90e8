// SDL's list of displays and the pointer's place on the desktop, for choosing what a
// full-screen host covers (DisplayChoice.h).
#pragma once

#include <string>
#include <vector>

#include "platform/backend/DisplayChoice.h"

// The bounds of every display SDL knows, in its order (the first is display 0).
std::vector<DisplayRect> SdlDisplayBounds();

// The names SDL gives the displays (the outputs' names), in the same order.
std::vector<std::string> SdlDisplayNames();

// The choice for a placement's display (-1: the pointer's) or for all of them.
DisplayChoice ChooseSdlDisplays(int wanted, bool spanAll);
