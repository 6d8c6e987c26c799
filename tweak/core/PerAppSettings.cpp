/*
 * Asks the settings store at every call and remembers nothing itself.
 */
#include "tweak/core/PerAppSettings.h"

#include "tweak/core/SettingsStore.h"

bool hide_per(const std::string& appIdentifier) {
    return settingsStore::perAppBool(appIdentifier, "hide_perapp");
}
