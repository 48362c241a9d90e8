// How the main program tells the user something: a message box without owner, with an OK
// button and no icon. The lower layers return their messages (TFileMessage); the shell
// shows them here. Tests put a sink in place to collect them instead of opening boxes.
//
//   ShowMessages(OpenSettingsFile());
//   SetMessageSink([&](const TFileMessage& m) { seen.push_back(m); });
#pragma once

#include <functional>
#include <vector>

#include "settings/SettingsFileFormat.h"

using TMessageSink = std::function<void(const TFileMessage&)>;

// Replaces where messages go; an empty sink puts the message box back.
void SetMessageSink(TMessageSink sink);

void ShowMessage(const TFileMessage& message);
void ShowMessages(const std::vector<TFileMessage>& messages);

// Thrown to end the program at once after a fatal message (no palette files, a palette
// file that is not there); the main block catches it and ends with ExitCode.
struct TFatalStop {
  int ExitCode = 1;
};

// Shows the messages, then throws TFatalStop.
[[noreturn]] void FatalStop(const std::vector<TFileMessage>& messages);
