// quorbs44: the full-screen ring animation.
#include "platform/win/Host.h"
#include "shell/StartUp.h"

int main() {
  SetHostMode(HostMode::FullScreen);
  return RunQuorbits();
}
