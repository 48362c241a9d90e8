// Termination signals (SIGTERM, SIGINT, SIGHUP) while the window system runs. The handler
// only notes the signal and wakes the wait (both safe at any moment); the message queue, the next time it
// looks for input, asks the main window to close and ends every message loop, nested
// ones too, so the program ends in order even while a message box is open.
#pragma once

// Called when the window system starts: catches the three signals (the handlers that
// were there before are kept, to be put back). A signal that is ignored when the window
// system starts (the program was started under nohup, or as a background job) is left
// ignored, so `nohup quorbs44` outlives its terminal.
void CatchTerminationSignals();
// Called when the window system shuts down, and once a signal was taken: puts the
// earlier handlers back, so a second signal acts as it would without us.
void ReleaseTerminationSignals();
// For the queue: the signal caught since the last call (releasing the handlers), or 0.
int TakeTerminationSignal();
// The read end of a pipe that the handler writes a byte into (a self-pipe): readable
// from the moment a signal was caught until TakeTerminationSignal takes it, so a wait
// that watches it ends at once. -1 when no pipe could be made.
int TerminationWakeFd();
