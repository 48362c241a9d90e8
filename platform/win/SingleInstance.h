// The single-instance channel: one Unix-domain socket per window class and display in
// the user's runtime folder ($XDG_RUNTIME_DIR, else a private 0700 folder
// /tmp/quorbs-<uid> that must be ours and not a link; when that one is someone else's or
// open to others, the program says so once on standard error and uses a private folder
// of its own, $XDG_CACHE_HOME/quorbs or ~/.cache/quorbs). While a top-level window of a
// class exists, the process listens on that class's socket (the message wait watches it
// beside the display, no threads). A second instance connects and asks it to raise its window. Both
// ends check the other's user id: the listener serves only peers of its own, one request
// per connection, and the connecting side takes a listener of another user for none.
// A socket left behind by a crash, or a stray file at its path, is cleared when the next
// instance starts listening.
//
//   if (IsOtherInstanceRunning("Quorbits from Far-Away")) {
//     BringWindowToTop(FindWindow("Quorbits from Far-Away", nullptr));  // and end
//   }
#pragma once

#include <optional>
#include <string>

// True when another process listens for this class (an earlier instance runs).
bool IsOtherInstanceRunning(const char* className);

// The socket path for a class, or none when no safe runtime folder can be had.
std::optional<std::string> InstanceChannelPath(const char* className);

// How long either end of a connection waits for the other's next line.
inline constexpr int InstanceReplyTimeoutMs = 2000;

// Serves one connection accepted on a listening socket: answers a raise request from a
// peer with our user id ("OK") and refuses any other peer ("NO"). Waits up to `waitMs`
// for the request. True when the peer asked, with the right id, for the window to be
// raised. Does not close the socket.
bool ServeInstanceConnection(int socketFd, int waitMs = InstanceReplyTimeoutMs);
// True when the process at the other end of a connected socket runs as our user.
bool IsPeerOurUser(int socketFd);

// The same channel for a process that has no windows and is still the one instance of
// its kind (the Wayland saver), which a later start may ask to stop:
//   int fd = ListenOnInstanceChannel(name);   // -1: another listens, or no channel
//   accept4(fd, ...) -> ReadStopRequest(c, ms) -> ... -> AnswerStopRequest(c); close(c)
//   CloseInstanceChannel(name, fd);
// The listening socket, a stale one cleared first; -1 when an instance of ours listens
// there already or no safe runtime folder can be had.
int ListenOnInstanceChannel(const char* name);
// Closes the listener and takes its socket away.
void CloseInstanceChannel(const char* name, int fd);
// True when the peer of an accepted connection runs as our user and asked within waitMs
// for the instance to stop; a peer of another user is told no.
bool ReadStopRequest(int socketFd, int waitMs = InstanceReplyTimeoutMs);
// Tells the asking peer that the instance has stopped.
void AnswerStopRequest(int socketFd);
// How long a stop request waits for the instance to have stopped.
inline constexpr int StopReplyTimeoutMs = 5000;
// Asks the instance listening on the channel `name` to stop and waits until it says it
// has. False when none listens (or it did not answer in time).
bool AskOtherInstanceToStop(const char* name);
