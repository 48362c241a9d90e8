// The Wayland side of MonitorWatch (Backend.h): the registry of a connection of its own.
#include <wayland-client.h>

#include "platform/backend/Backend.h"
#include "platform/backend/wayland/WaylandGlobals.h"

namespace {

class OutputWatch : public MonitorWatch {
 public:
  bool Open() { return globals_.Connect(); }
  int Fd() const override { return wl_display_get_fd(globals_.Display()); }
  std::vector<std::string> Names() override {
    std::vector<std::string> names;
    if (lost_ || wl_display_dispatch(globals_.Display()) < 0) {
      lost_ = true;
      return names;
    }
    // A new output's name comes in the answer to its xdg-output request.
    if (globals_.OutputChanges() != seen_ && !globals_.Roundtrip()) lost_ = true;
    seen_ = globals_.OutputChanges();
    for (const auto& o : globals_.Outputs())
      if (!o->info.name.empty()) names.push_back(o->info.name);
    return names;
  }

 private:
  WaylandGlobals globals_;
  unsigned seen_ = 0;
  bool lost_ = false;
};

}  // namespace

std::unique_ptr<MonitorWatch> WatchWaylandMonitors() {
  auto watch = std::make_unique<OutputWatch>();
  if (!watch->Open()) return nullptr;
  return watch;
}
