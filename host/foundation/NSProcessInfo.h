#pragma once

#include <string>

// Which program this process is. The simulator's processes say so before anything else runs; a process
// that says nothing is SpringBoard, the one every simulated device has.
class NSProcessInfo {
public:
    static const std::string& processName();
    static void setProcessName(std::string name);
};
