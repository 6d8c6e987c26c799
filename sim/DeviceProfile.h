#pragma once

#include <string>
#include <vector>

// A simulated device model, chosen by name.
struct DeviceProfile {
    std::string name;
    std::string model;         // UIDevice model: "iPad", "iPhone"
    std::string machine;       // the kernel's hw.machine: "iPad5,3"
    std::string systemVersion; // "8.1"
    double screenWidth;        // portrait, in points
    double screenHeight;
    double screenScale;
    bool touchID; // the device has a fingerprint sensor

    static const std::vector<DeviceProfile>& builtIn();
    static const DeviceProfile* named(const std::string& name);
    static std::vector<std::string> names();
    static const DeviceProfile& defaultProfile();
};
