// dialog_places WIDTHxHEIGHT TEMPLATE ID...: where the controls of one of the programs'
// dialogs appear on a full screen of that size when the dialog is centred on it, as the
// programs show their dialogs. Prints "ID X Y LEFT TOP RIGHT BOTTOM" per id: the
// control's centre and its rectangle in screen pixels; id 0 is the dialog itself. The end-to-end scripts click there, so they hit the right control whatever
// font the machine has. The dialog is laid out off screen (headless) with the same fonts.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "objects/TCentredDialog.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/win/Host.h"
#include "platform/win/Window.h"
#include "platform/win/WindowPos.h"
#include "resources/Catalog.h"

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (argc < 4 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
    std::fprintf(stderr, "usage: dialog_places WIDTHxHEIGHT TEMPLATE ID...\n");
    return 2;
  }
  RegisterResourceCatalog(ProgramResources());
  if (!FindDialogTemplate(argv[2])) {
    std::fprintf(stderr, "dialog_places: no dialog template \"%s\"\n", argv[2]);
    return 2;
  }
  UseBackend(std::make_unique<HeadlessBackend>(width, height));
  SetHostMode(HostMode::FullScreen);
  int status = 0;
  {
    TCentredDialog dialog(nullptr, argv[2]);
    if (!dialog.Create()) {
      std::fprintf(stderr, "dialog_places: \"%s\" could not be made\n", argv[2]);
      return 1;
    }
    for (int i = 3; i < argc; ++i) {
      const int id = std::atoi(argv[i]);
      HWND control = id == 0 ? dialog.HWindow : GetDlgItem(dialog.HWindow, id);
      RECT r;
      if (!control || !GetWindowRect(control, &r)) {
        std::fprintf(stderr, "dialog_places: \"%s\" has no control %s\n", argv[2], argv[i]);
        status = 1;
        continue;
      }
      std::printf("%d %d %d %d %d %d %d\n", id, (r.left + r.right) / 2, (r.top + r.bottom) / 2, r.left, r.top, r.right,
                  r.bottom);
    }
  }
  ShutdownWindowSystem();
  return status;
}
