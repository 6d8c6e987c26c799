/*
 * Brings up SpringBoard from plain setup data in an order that the steps depend on. The
 * application object is shared first, then the lock state, apps and switcher are filled in, and
 * the home screen is loaded. After that the front app is activated, the status-bar window is
 * attached, and the launch message is sent to the finished object.
 */
#include "host/springboard/SpringBoardLaunch.h"

#include "host/springboard/KeptBadges.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBReachabilityManager.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/SpringBoard.h"
#include "host/uikit/UIScreen.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarBatteryItemView.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"

namespace {

Ref<UIStatusBarWindow> makeStatusBarWindow(const StatusBarSetup& setup) {
    // The level belongs to the battery item's class, not to this window, so it is set before the
    // window gets its items.
    UIStatusBarBatteryItemView::setBatteryLevel(setup.batteryLevel);
    // The upright width is used whatever the orientation; turning the bar is left to the window's
    // setOrientation.
    CGRect screen = UIScreen::mainScreen()->portraitBounds();
    Ref<UIStatusBarWindow> window = alloc<UIStatusBarWindow>()->initWithFrame(
        CGRectMake(0, 0, screen.size.width, UIStatusBarWindow::barHeight));
    window->statusBar()->setStockItems(setup.items);
    return window;
}

} // namespace

Ref<SpringBoard> launchSpringBoard(const SpringBoardSetup& setup) {
    Ref<SpringBoard> springBoard = alloc<SpringBoard>();
    // Done before the controllers below are used, since SpringBoard::shared() answers from the
    // shared application.
    UIApplication::setSharedApplication(springBoard);
    // There is no status-bar window yet: the style waits in the application until
    // setStatusBarWindow copies it over.
    springBoard->setStatusBarStyle(UIStatusBarStyleLightContent);

    Ref<SBLockScreenManager> lockScreen = SBLockScreenManager::sharedInstance();
    lockScreen->setHasPasscode(setup.hasPasscode);
    if (setup.locked)
        lockScreen->lockUI();
    // The apps must be loaded before the front app is looked up by its identifier further down.
    SBApplicationController::sharedInstance()->loadApplications(keptBadges::restore(setup.apps));
    SBAppSwitcherModel::sharedInstance()->setIdentifiers(setup.switcher);

    Ref<SBIconController> icons = SBIconController::sharedInstance();
    icons->loadHomeScreen(setup);
    // The manager can be nil, and then no observer is set. The observer captures nothing and asks
    // for the icon controller again on a change.
    if (Ref<SBReachabilityManager> reachability = SBReachabilityManager::sharedInstance())
        reachability->setObserver(
            [](bool active) { SBIconController::sharedInstance()->setReachabilityOffset(active); });

    Ref<SBApplication> front =
        SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(setup.frontApp);
    // When the lookup finds no app, activate receives null, which stands for the home screen in
    // front.
    SBWorkspace::shared().activate(front.get());

    springBoard->setStatusBarWindow(makeStatusBarWindow(setup.statusBar));
    // Follows the window's arrival, because the call hides or shows the window just when one is
    // attached.
    springBoard->setStatusBarHiddenAnimated(setup.statusBar.hidden, NO);
    send<void>(springBoard, "applicationDidFinishLaunching:", id(springBoard));
    return springBoard;
}
