/*
 * Compares the settings with the values remembered from the last tick and messages the status item
 * only on a difference. Visibility and image are tracked separately, so one can change without the
 * other.
 */
#include "tweak/core/SettingsPoll.h"

#include "host/libstatusbar/LSStatusBarItem.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"

void applyStatusItemVisibility(const id& springBoard, bool enable, bool hide, bool hideWithoutBadges) {
    // The badge check is sent only when its answer matters: with enable YES, hide NO and hide_t
    // YES, no badges gives NO.
    bool visible = enable && !hide && !(hideWithoutBadges && !send<BOOL>(springBoard, "checkBadges"));
    send<void>(statusbaritem, "setVisible:", visible);
}

namespace {

void applyImage(const id& springBoard, bool runningApps) {
    send<void>(statusbaritem, "setImageName:", std::string(runningApps ? "TrivelaSwitcher" : "Trivela"));
    // Running-apps mode has no pulse, so one in progress is stopped.
    if (runningApps)
        send<void>(springBoard, "removePulse");
}

} // namespace

void preferenceChangesByMe(id self, SEL) {
    // While the display is off the remembered values stay as they were, so a change made meanwhile
    // is noticed at the first tick afterwards.
    if (locked)
        return;
    bool enable = settingsStore::boolValue("enable");
    bool hide = settingsStore::boolValue("hide");
    bool hideWithoutBadges = settingsStore::boolValue("hide_t");
    if (enable != lastEnable || hide != lastHide || hideWithoutBadges != lastTempor) {
        lastEnable = enable;
        lastHide = hide;
        lastTempor = hideWithoutBadges;
        applyStatusItemVisibility(self, enable, hide, hideWithoutBadges);
    }
    bool runningApps = settingsStore::boolValue("badge");
    if (runningApps == lastSwitcher)
        return;
    lastSwitcher = runningApps;
    applyImage(self, runningApps);
}
