/*
 * Answers hardware questions from two sources: the kernel's hw.machine string, reached by messages
 * through modelIdentifier and getSysInfoByName, and UIDevice's model, which alone decides whether
 * the system runs.
 */
#include "tweak/core/DeviceCapabilities.h"

#include "host/foundation/Sysctl.h"
#include "host/uikit/UIDevice.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr std::array touchIDModels = {"iPhone6,1", "iPhone6,2", "iPhone7,1", "iPhone7,2", "iPad5,3",
                                      "iPad5,4",   "iPad4,7",   "iPad4,8",   "iPad4,9"};

} // namespace

// A kernel that fails to answer gives the empty string, which matches no model.
std::string getSysInfoByName(id, SEL, const char* name) {
    // The first call, without a buffer, only reports the size needed; the second fills a buffer of
    // that size.
    std::size_t size = 0;
    // Size 0 must leave here as well, since back() on an empty vector is undefined.
    if (host::sysctlbyname(name, nullptr, &size, nullptr, 0) != 0 || size == 0)
        return "";
    std::vector<char> buffer(size);
    if (host::sysctlbyname(name, buffer.data(), &size, nullptr, 0) != 0)
        return "";
    // Guarantees a terminator, so building the string cannot read past the buffer.
    buffer.back() = '\0';
    return std::string(buffer.data());
}

std::string modelIdentifier(id self, SEL) {
    return send<std::string>(self, "getSysInfoByName:", static_cast<const char*>("hw.machine"));
}

BOOL hasTouchID(id self, SEL) {
    std::string model = send<std::string>(self, "modelIdentifier");
    return std::find(touchIDModels.begin(), touchIDModels.end(), model) != touchIDModels.end();
}

bool systemRunsOnThisDevice() {
    return UIDevice::currentDevice()->model().starts_with("iPad");
}

BOOL hasBigScreen(id self, SEL) {
    if (systemRunsOnThisDevice())
        return YES;
    std::string model = send<std::string>(self, "modelIdentifier");
    return model == "iPhone7,1" || model == "iPhone7,2";
}
