#include "host/springboard/SystemVersion.h"

#include "host/runtime/Runtime.h"

#include <cstdlib>
#include <string>

namespace springboard {

// Asked through the runtime, as the device's own frameworks ask UIDevice: a process without a device
// reads as version 0.
double systemVersion() {
    id device = send<id>(id(objc_getClass("UIDevice")), "currentDevice");
    std::string version = send<std::string>(device, "systemVersion");
    return std::strtod(version.c_str(), nullptr);
}

bool isIOS8OrLater() {
    return systemVersion() >= 8.0;
}

} // namespace springboard
