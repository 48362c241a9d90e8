// Connections accepted on a single-instance listener whose request has not come yet.
// A second instance sends its request as soon as it connects, so most connections are
// served the moment they are accepted; one that is slower is kept, watched by the message
// wait beside the listeners, and served when its request comes, or closed once the
// reply timeout passes. The program never stops to wait for a peer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Takes a connection just accepted for a class: served at once when its request (or its
// end) is there or the peer is not ours, else kept. Served raise requests append the
// class to `raise`.
void TakeInstanceConnection(int fd, const std::string& className, std::vector<std::string>& raise);
// Serves the kept connections whose request came and closes those past their time.
void ServeKeptInstanceConnections(std::vector<std::string>& raise);
// The descriptors of the kept connections.
void AppendKeptInstanceConnectionFds(std::vector<int>& fds);
// Milliseconds until the first kept connection runs out of time, none when none is kept.
std::optional<std::uint64_t> MsUntilKeptInstanceConnectionTimesOut();
// Closes every kept connection (the listeners close).
void CloseKeptInstanceConnections();
