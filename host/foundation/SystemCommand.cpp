/*
 * Recognises one exact command string and answers it by calling a process-wide handler, which
 * setRespringHandler replaces, or removes when given an empty function.
 */
#include "host/foundation/SystemCommand.h"

#include "host/runtime/NeverDestroyed.h"

#include <cstring>

namespace host {

namespace {

RespringHandler& installed() {
    static NeverDestroyed<RespringHandler> handler;
    return handler;
}

// A wait status holds the exit code in its second byte, so 127 becomes 32512 and 1 becomes 256.
constexpr int exitStatus(int code) {
    return code << 8;
}

} // namespace

int system(const char* command) {
    if (!command || std::strcmp(command, "killall SpringBoard") != 0)
        return exitStatus(127);
    // A copy runs, so the handler may install another one without destroying itself in mid-call.
    RespringHandler handler = installed();
    if (!handler)
        return exitStatus(1);
    handler();
    return 0;
}

RespringHandler respringHandler() {
    return installed();
}

void setRespringHandler(RespringHandler handler) {
    installed() = std::move(handler);
}

} // namespace host
