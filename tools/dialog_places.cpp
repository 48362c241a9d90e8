// Where the settings dialog's controls land on a screen of a given size, for tools that
// click them (tools/desktop-cost): the real dialog, built from its template with the real
// fonts at the UI scale that screen gets, on the headless host, so the places follow
// whatever font the machine has. One line per control, in screen pixels:
//   ID LEFT TOP RIGHT BOTTOM
//   quorbs_dialog_places WIDTHxHEIGHT
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "objects/TApplication.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/controls/Dialog.h"
#include "platform/win/Host.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "record/Settings.h"
#include "resources/Catalog.h"
#include "settings/SettingsDialog.h"

namespace {

// Prints the waiting dialog's controls at its first frame, then cancels it.
class PlacesHost : public HeadlessBackend {
 public:
  using HeadlessBackend::HeadlessBackend;
  bool Frame(Scene& scene) override {
    const bool presented = HeadlessBackend::Frame(scene);
    HWND dialog = GetActiveWindow();
    if (done_ || !dialog || !IsDialog(dialog)) return presented;
    done_ = true;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT r{};
      if (GetWindowRect(c, &r))
        std::printf("%d %d %d %d %d\n", GetDlgCtrlID(c), r.left, r.top, r.right, r.bottom);
    }
    EndDialog(dialog, IDCANCEL);
    return presented;
  }
  bool Done() const { return done_; }

 private:
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf("usage: %s WIDTHxHEIGHT\nPrints the settings dialog's controls as ID LEFT TOP RIGHT BOTTOM.\n", argv[0]);
    return 0;
  }
  int width = 0, height = 0;
  char rest = 0;
  if (argc != 2 || std::sscanf(argv[1], "%dx%d%c", &width, &height, &rest) != 2 || width < 640 || height < 480 ||
      width > 16384 || height > 16384) {
    std::fprintf(stderr, "usage: %s WIDTHxHEIGHT (at least 640x480)\n", argv[0]);
    return 2;
  }
  RegisterResourceCatalog(ProgramResources());
  auto owned = std::make_unique<PlacesHost>(width, height);
  PlacesHost* host = owned.get();
  UseBackend(std::move(owned));
  SetHostMode(HostMode::FullScreen);
  int code = 0;
  {
    TApplication app("dialog places");
    TSettings record = BuiltInSettings();
    Application->ExecDialog(std::make_unique<TSettingsDialog>(nullptr, "dlg_settings", record));
    if (!host->Done()) {
      std::fprintf(stderr, "quorbs_dialog_places: the settings dialog did not open\n");
      code = 1;
    }
  }
  ShutdownWindowSystem();
  return code;
}
