/*
 * Scales a duration by the stored setting: 2 seconds become 0.5.
 */
#include "tweak/visual/AnimationDuration.h"

#include "tweak/core/SettingsStore.h"

CGFloat animationDuration(CGFloat seconds) {
    if (settingsStore::boolValue("fast"))
        return seconds * 0.25;
    return seconds;
}
