/*
 * Decides what the menu button does from the display, the lock, the switcher, one-handed mode and
 * the app in front. A single press stops at the first of these that applies, so it undoes one
 * thing at a time; a double press toggles the switcher. The switcher flag lives here, and
 * screens::refresh has to follow a change for the screens to show it.
 */
#include "host/springboard/SBUIController.h"

#include "host/springboard/SBApplication.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBReachabilityManager.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/Screens.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBUIController, [](ClassBuilder<SBUIController>& cls) {
    cls.classMethod<&SBUIController::sharedInstance>("sharedInstance");
    cls.method<&SBUIController::clickedMenuButton>("clickedMenuButton");
    cls.method<&SBUIController::handleMenuDoubleTap>("handleMenuDoubleTap");
    cls.method<&SBUIController::isAppSwitcherShowing>("isAppSwitcherShowing");
});

Ref<SBUIController> SBUIController::sharedInstance() {
    static Ref<SBUIController> shared = alloc<SBUIController>();
    return shared;
}

// A press wakes a dark display; on the lock screen it does nothing more. Otherwise it leaves, in turn,
// the app switcher, one-handed mode and the app in front.
BOOL SBUIController::clickedMenuButton() {
    Ref<SBLockScreenManager> lockScreen = SBLockScreenManager::sharedInstance();
    // Tested before the lock, because turnDisplayOff also locks: the other way round, a press on a
    // dark display would return at the lock test without waking it.
    if (!lockScreen->isDisplayOn()) {
        lockScreen->turnDisplayOn();
        return YES;
    }
    if (lockScreen->isUILocked())
        return YES;
    if (m_switcherShowing) {
        m_switcherShowing = false;
        screens::refresh();
        return YES;
    }
    Ref<SBReachabilityManager> reachability = SBReachabilityManager::sharedInstance();
    // The manager is nil before iOS 8, so the pointer is tested first.
    if (reachability && reachability->reachabilityModeActive()) {
        reachability->setReachabilityModeActive(false);
        return YES;
    }
    SBWorkspace& workspace = SBWorkspace::shared();
    if (!workspace.frontApplication())
        return NO;
    workspace.deactivateFrontApplication(YES);
    return YES;
}

BOOL SBUIController::handleMenuDoubleTap() {
    Ref<SBLockScreenManager> lockScreen = SBLockScreenManager::sharedInstance();
    if (!lockScreen->isDisplayOn() || lockScreen->isUILocked())
        return NO;
    m_switcherShowing = !m_switcherShowing;
    screens::refresh();
    return YES;
}
