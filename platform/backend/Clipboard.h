// The text clipboard: the desktop's clipboard while the SDL host runs, else one kept in
// this process (headless runs and tests). The edit control's cut, copy and paste use it.
#pragma once

#include <string>

std::string GetClipboardText();
void SetClipboardText(const std::string& text);
