/*
 * Holds the fixed table of device profiles and answers lookups on it. The other functions all go
 * through builtIn, so table order decides both the listing and the default.
 */
#include "sim/DeviceProfile.h"

const std::vector<DeviceProfile>& DeviceProfile::builtIn() {
    // Built on the first call and kept until the program ends, so the pointers named returns stay
    // valid.
    static const std::vector<DeviceProfile> profiles = {
        {"ipad-air2", "iPad", "iPad5,3", "8.1", 768, 1024, 2, true},
        {"ipad-mini3", "iPad", "iPad4,7", "8.1", 768, 1024, 2, true},
        {"ipad-air", "iPad", "iPad4,1", "8.1", 768, 1024, 2, false},
        {"ipad2-ios7", "iPad", "iPad2,1", "7.1", 768, 1024, 1, false},
        {"iphone5s", "iPhone", "iPhone6,1", "8.1", 320, 568, 2, true},
    };
    return profiles;
}

const DeviceProfile* DeviceProfile::named(const std::string& name) {
    for (const auto& profile : builtIn()) {
        if (profile.name == name)
            return &profile;
    }
    return nullptr;
}

std::vector<std::string> DeviceProfile::names() {
    std::vector<std::string> names;
    for (const auto& profile : builtIn())
        names.push_back(profile.name);
    return names;
}

// The first row is the default; reordering the table changes it.
const DeviceProfile& DeviceProfile::defaultProfile() {
    return builtIn().front();
}
