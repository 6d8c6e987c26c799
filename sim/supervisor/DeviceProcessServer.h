#pragma once

#include <filesystem>
#include <string>

// The inside of a device process under the supervisor: the in-process simulator, driven by the
// supervisor's requests on descriptor 3 until the supervisor closes it. SpringBoard's process boots; the
// Settings app's process never boots SpringBoard and opens the Settings app instead. Answers the exit
// status. The requests and answers are the types of DeviceProtocol.h. A frame's pixels go into the
// SharedFrame on descriptor 4 when the supervisor gave one, else after the answer.
int serveDeviceProcess(const std::filesystem::path& root);
