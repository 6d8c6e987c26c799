/*
 * Applies the consequence of a closed tile to its app, chosen by the "badge" setting. With it off
 * the badge is cleared; with it on the app is ended, through the switcher model from iOS 8 on and
 * by a signal before that. The shared flag okay tells applyCloseEffect that the menu has already
 * ended the apps.
 */
#include "tweak/panel/actions/TileActionsCloseEffect.h"

#include "host/springboard/ProcessTable.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIView.h"
#include "tweak/badges/IconViewDot.h"
#include "tweak/core/Globals.h"
#include "tweak/core/SettingsStore.h"
#include "tweak/core/SpringBoardInterface.h"
#include "tweak/visual/AnimationDuration.h"

#include <csignal>
#include <vector>

namespace sb = springBoardInterface;

namespace {

void clearBadge(const std::string& identifier) {
    send<void>(sb::applicationWithIdentifier(identifier), "setBadge:", id());
    send<void>(UIApplication::sharedApplication(), "cancelAllLocalNotifications");
    Ref<UIView> iconView = cast<UIView>(sb::iconViewForIdentifier(identifier));
    // An icon view that cannot be found, or one that carries no dot, leaves nothing to animate.
    Ref<UIView> dot = iconView ? iconView->viewWithTag(badgeDotTag) : nullptr;
    if (dot)
        UIView::animateWithDurationAnimations(animationDuration(0.5), [&] { dot->setAlpha(1.0); });
}

void endSwitcherAppNamed(const std::string& identifier) {
    id model = send<id>(objc_getClass("SBAppSwitcherModel"), "sharedInstance");
    for (const id& layout : send<std::vector<id>>(model, "_recentDisplayLayouts")) {
        std::vector<id> items = send<std::vector<id>>(layout, "displayItems");
        // Empty layouts are passed over before front() is called, as it needs an element. A layout
        // is matched by its first display item, and the search stops at the first match.
        if (!items.empty() && send<std::string>(items.front(), "displayIdentifier") == identifier) {
            endSwitcherApp(model, layout, identifier);
            return;
        }
    }
}

// Before 8.0 the app is told to leave and its process is sent SIGTERM: on the simulated device, through
// its process table, never a process of this machine.
void terminateApp(const std::string& identifier) {
    id application = sb::applicationWithIdentifier(identifier);
    send<void>(application, "deactivate");
    int pid = send<int>(application, "pid");
    // In POSIX terms a pid of 0 or below addresses a group of processes instead of one, so the
    // signal is sent only for a pid of at least 1.
    if (pid >= 1)
        host::kill(pid, SIGTERM);
}

} // namespace

// Shared by the single close, which looks the layout up by identifier, and by the menu's OK, which
// passes the layouts one after another.
void endSwitcherApp(const id& switcherModel, const id& layout, const std::string& identifier) {
    id application = sb::applicationWithIdentifier(identifier);
    send<void>(application, "deactivate");
    send<void>(send<id>(application, "_process"), "_queue_processDidExit");
    send<void>(switcherModel, "remove:", layout);
}

void applyCloseEffect(const std::string& identifier) {
    if (!settingsStore::boolValue("badge")) {
        clearBadge(identifier);
        return;
    }
    if (!okay) {
        if (sb::isIOS8OrLater())
            endSwitcherAppNamed(identifier);
        else
            terminateApp(identifier);
    }
    // Lowered by the first close to finish. Further tiles closed by the same OK do reach
    // endSwitcherAppNamed, which does nothing when the app's layout is no longer listed.
    okay = NO;
}
