/*
 * Picks the output a placement asks for, by name before number; with neither, asked stays false
 * and the caller chooses.
 */
#include "platform/backend/wayland/OutputByPlacement.h"

#include "platform/backend/DisplayChoice.h"

OutputAsked OutputByPlacement(const WaylandGlobals& globals, const HostPlacement& p) {
  OutputAsked wanted;
  const auto& outputs = globals.Outputs();
  if (!p.displayName.empty()) {
    wanted.asked = true;
    std::vector<std::string> names;
    // Outputs without a name go in too, so that named.index also fits outputs.
    for (const auto& o : outputs) names.push_back(o->info.name);
    const DisplayByName named = FindDisplayByName(names, p.displayName);
    if (named.error.empty()) wanted.output = outputs[named.index].get();
    wanted.error = named.error;
  } else if (p.display >= 0) {
    wanted.asked = true;
    // Counted from 0: with two outputs, 1 is the second and 2 is an error.
    if (p.display < static_cast<int>(outputs.size()))
      wanted.output = outputs[p.display].get();
    else
      wanted.error = "there is no output " + std::to_string(p.display);
  }
  return wanted;
}
