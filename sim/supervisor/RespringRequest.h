#pragma once

// A device process's wish that SpringBoard restart ("killall SpringBoard" on the device). The process
// only raises it; the supervisor, which owns the processes, restarts SpringBoard.
namespace respringRequest {

void raise();
// Answers whether a respring was asked for since the last call of take.
bool take();
bool raised();

} // namespace respringRequest
