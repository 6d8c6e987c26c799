/*
 * Turns simulated events into calls on SpringBoard's shared objects and keeps no state of its own.
 * Launches, the home button, banners, reachability and status-bar hiding go out as runtime
 * messages by selector; badges, rotation, the display and unlocking are direct calls. Functions
 * that return a bool report whether the app or feature was there to receive the event.
 */
#include "host/springboard/SpringBoardEvents.h"

#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBBannerController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBReachabilityManager.h"
#include "host/springboard/SBUIBannerContext.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/SpringBoard.h"
#include "host/uikit/UIDevice.h"

namespace springboardEvents {

bool setBadge(const std::string& bundleIdentifier, const std::string& badge) {
    Ref<SBApplication> app =
        SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(bundleIdentifier);
    if (!app)
        return false;
    app->setBadgeText(badge);
    return true;
}

bool launch(const std::string& bundleIdentifier) {
    // NO for suspended brings the app to the front instead of starting it in the background. The
    // answer is that of SpringBoard's own identifier lookup.
    return send<BOOL>(UIApplication::sharedApplication(),
                      "launchApplicationWithIdentifier:suspended:", bundleIdentifier, NO);
}

void pressHome() {
    send<BOOL>(SBUIController::sharedInstance(), "clickedMenuButton");
}

void doublePressHome() {
    send<BOOL>(SBUIController::sharedInstance(), "handleMenuDoubleTap");
}

void turnDisplayOff() {
    SBLockScreenManager::sharedInstance()->turnDisplayOff();
}

void turnDisplayOn() {
    SBLockScreenManager::sharedInstance()->turnDisplayOn();
}

void unlock() {
    SBLockScreenManager::sharedInstance()->unlockWithPasscode();
}

void rotate(long orientation) {
    // The device records its orientation on both iPhone and iPad, before the interface is
    // considered. On an iPad a value of 3 then turns the interface too, while 5 changes the device
    // alone.
    UIDevice::currentDevice()->setOrientation(orientation);
    Ref<SpringBoard> springBoard = SpringBoard::shared();
    if (springBoard && UIDevice::currentDevice()->model().starts_with("iPad"))
        springBoard->setInterfaceOrientation(orientation);
}

bool setReachability(bool active) {
    Ref<SBReachabilityManager> reachability = SBReachabilityManager::sharedInstance();
    if (!reachability)
        return false;
    // The message can just flip the mode, so it is sent when the current state differs from the
    // wanted one. Asking for a mode that is already active sends nothing and still answers true.
    if (reachability->reachabilityModeActive() != active)
        send<void>(reachability, "toggleReachability");
    return true;
}

void presentBanner(const std::string& title, const std::string& message) {
    Ref<SBUIBannerContext> context = alloc<SBUIBannerContext>()->initWithTitleMessage(title, message);
    send<void>(SBBannerController::sharedInstance(), "_presentBannerForContext:reason:", id(context), 0);
}

void setStatusBarHidden(bool hidden) {
    // When the shared application is not SpringBoard there is no receiver, and the event is
    // dropped.
    if (Ref<SpringBoard> springBoard = SpringBoard::shared())
        send<void>(springBoard, "setStatusBarHidden:animated:", BOOL(hidden), YES);
}

} // namespace springboardEvents
