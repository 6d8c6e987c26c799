#pragma once

#include <string>

// The rules by which the live page's servers answer this machine and their own page alone: another site's
// page in the user's browser must not drive the device or read what it shows.
namespace sameOrigin {

bool isLoopback(const std::string& address);
// The Host header names this server (a loopback name and its port), so that another site cannot reach it
// through a name of its own that resolves here.
bool isOwnHost(const std::string& host, int port);
// The Origin a browser sends for the page served at that port.
bool isOwnOrigin(const std::string& origin, int port);
// How a refusal names the page, for its message.
std::string pageAddress(int port);

} // namespace sameOrigin
