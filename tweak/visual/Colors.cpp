/*
 * Turns colour names from the settings into UIKit colours through one table. The function color
 * checks for the settings file, reads the key and hands the text to colorNamed, which scans the
 * table and ends in red when nothing matches.
 */
#include "tweak/visual/Colors.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/uikit/UIColor.h"
#include "tweak/core/Identifiers.h"
#include "tweak/core/SettingsStore.h"

namespace {

struct NamedColor {
    const char* name;
    Ref<UIColor> (*make)();
};

// Both colorNames and colorNamed read this table, so a new entry is listed and matched without
// further changes.
const NamedColor namedColors[] = {
    {"black", &UIColor::blackColor},   {"white", &UIColor::whiteColor},     {"gray", &UIColor::grayColor},
    {"red", &UIColor::redColor},       {"green", &UIColor::greenColor},     {"blue", &UIColor::blueColor},
    {"cyan", &UIColor::cyanColor},     {"magenta", &UIColor::magentaColor}, {"orange", &UIColor::orangeColor},
    {"purple", &UIColor::purpleColor}, {"brown", &UIColor::brownColor},     {"clear", &UIColor::clearColor},
    {"yellow", &UIColor::yellowColor},
};

bool settingsFileExists() {
    DeviceFileSystem* files = DeviceFileSystem::current();
    // A null file system counts as a missing file, which leads color to the fallback name.
    return files && files->fileExists(SettingsPath);
}

} // namespace

const std::vector<std::string>& colorNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const NamedColor& named : namedColors)
            all.emplace_back(named.name);
        return all;
    }();
    return names;
}

Ref<UIColor> colorNamed(std::string_view name) {
    for (const NamedColor& named : namedColors) {
        if (name == named.name)
            return named.make();
    }
    return UIColor::redColor();
}

Ref<UIColor> color(const std::string& key, const std::string& fallbackName) {
    if (!settingsFileExists())
        return colorNamed(fallbackName);
    return colorNamed(settingsStore::stringValue(key).value_or(""));
}
