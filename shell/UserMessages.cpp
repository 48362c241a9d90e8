/*
 * Passes each message to the sink or, when that is empty, to a message box. A fatal stop shows its
 * messages before it throws.
 */
#include "shell/UserMessages.h"

#include "platform/controls/MessageBox.h"

namespace {
TMessageSink& Sink() {
  // Local to the function, so it is constructed on first use, whichever caller comes first.
  static TMessageSink sink;
  return sink;
}
}  // namespace

void SetMessageSink(TMessageSink sink) { Sink() = std::move(sink); }

void ShowMessage(const TFileMessage& message) {
  if (Sink())
    Sink()(message);
  else
    MessageBox(HWND(), message.Text.c_str(), message.Caption.c_str(), MB_OK);
}

void ShowMessages(const std::vector<TFileMessage>& messages) {
  for (const TFileMessage& m : messages) ShowMessage(m);
}

void FatalStop(const std::vector<TFileMessage>& messages) {
  ShowMessages(messages);
  throw TFatalStop{1};
}
