/*
 * Compares addresses, Host headers and Origin headers as plain text with this machine's loopback
 * names; an Origin passes when the part after its scheme passes the Host check for the same port.
 */
#include "sim/web/SameOrigin.h"

#include <array>

namespace sameOrigin {

namespace {

const std::array<std::string, 3> loopbackNames = {"127.0.0.1", "localhost", "[::1]"};

} // namespace

bool isLoopback(const std::string& address) {
    return address == "127.0.0.1" || address == "::1" || address == "::ffff:127.0.0.1";
}

bool isOwnHost(const std::string& host, int port) {
    const std::string suffix = ':' + std::to_string(port);
    for (const std::string& name : loopbackNames) {
        if (host == name + suffix)
            return true;
    }
    return false;
}

bool isOwnOrigin(const std::string& origin, int port) {
    const std::string scheme = "http://";
    // The prefix test runs first, so substr never starts past the end of a shorter origin, which
    // would throw.
    return origin.compare(0, scheme.size(), scheme) == 0 && isOwnHost(origin.substr(scheme.size()), port);
}

std::string pageAddress(int port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/";
}

} // namespace sameOrigin
