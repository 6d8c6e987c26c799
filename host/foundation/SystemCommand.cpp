#include "host/foundation/SystemCommand.h"

#include <cstring>

namespace host {

namespace {

RespringHandler& respringHandler() {
    static auto* handler = new RespringHandler();
    return *handler;
}

constexpr int exitStatus(int code) {
    return code << 8;
}

} // namespace

int system(const char* command) {
    if (!command || std::strcmp(command, "killall SpringBoard") != 0)
        return exitStatus(127);
    RespringHandler handler = respringHandler();
    if (!handler)
        return exitStatus(1);
    handler();
    return 0;
}

void setRespringHandler(RespringHandler handler) {
    respringHandler() = std::move(handler);
}

} // namespace host
