/*
 * Clipboard text goes through SDL while its video is up and the display is not lost; otherwise
 * reads fall back on a string kept in this process.
 */
#include <SDL.h>

#include "platform/backend/Clipboard.h"
#include "platform/backend/sdl/DisplayWatch.h"

namespace {
std::string& LocalClipboard() {
  static std::string text;
  return text;
}
bool HostHasClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 && !DisplayLost(); }
}  // namespace

std::string GetClipboardText() {
  if (!HostHasClipboard()) return LocalClipboard();
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

void SetClipboardText(const std::string& text) {
  // Written in both cases, so the last text set here can still be read once the display is lost.
  LocalClipboard() = text;
  if (HostHasClipboard()) SDL_SetClipboardText(text.c_str());
}
