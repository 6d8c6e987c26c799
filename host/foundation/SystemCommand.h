#pragma once

#include <functional>

// system(3) on the simulated device. No shell runs: the one command the device understands is
// "killall SpringBoard", which asks the embedding process to restart the simulated SpringBoard through
// the respring handler it installed. It answers 0 then; without a handler, no SpringBoard is found and it
// answers the exit status 1. Any other command runs nothing and answers the shell's "not found", 127.
// Each answer is encoded as a wait status, as system(3) answers.
namespace host {

using RespringHandler = std::function<void()>;

int system(const char* command);
void setRespringHandler(RespringHandler handler);
RespringHandler respringHandler();

} // namespace host
