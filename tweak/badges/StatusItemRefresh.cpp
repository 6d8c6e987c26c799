/*
 * Turns the settings and Spring's checkBadges answer into messages: visibility goes to
 * `statusbaritem`, the pulse to Spring.
 */
#include "tweak/badges/StatusItemRefresh.h"

#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/uikit/UIColor.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/visual/Colors.h"

void refreshStatusItem() {
    if (locked || !settingsStore::boolValue("enable") || settingsStore::boolValue("badge") ||
        settingsStore::boolValue("hide"))
        return;
    // Without `hide_t` the item's visibility is left as it stands.
    if (settingsStore::boolValue("hide_t"))
        send<void>(statusbaritem, "setVisible:", send<BOOL>(Spring, "checkBadges"));
    if (!settingsStore::boolValue("glow")) {
        // `glow` turned off while the pulse ran.
        if (needToPulse)
            send<void>(Spring, "removePulse");
        return;
    }
    // Asked again here because the answer above is fetched only with `hide_t` on.
    if (send<BOOL>(Spring, "checkBadges"))
        send<void>(Spring, "makePulse:", id(color("tint", "clear")));
    else
        send<void>(Spring, "removePulse");
}
