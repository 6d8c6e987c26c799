/*
 * Drives a simulated device through the events a user or the system would cause and checks what
 * SpringBoard shows afterwards. Each test launches the harness, sends events through
 * springboardEvents or calls a selector by name with send, then reads the outcome back from shared
 * objects such as the workspace, the lock screen manager and the switcher model. Settings in
 * device.setup describe the state the device starts in, so they are written before launch(). Two
 * tests build their own harness because they need another system version or device type.
 */
#include "host/springboard/SpringBoard.h"

#include "host/foundation/RunLoop.h"
#include "host/springboard/ProcessTable.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBBannerController.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconBadgeView.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SBRootFolderView.h"
#include "host/springboard/SBUIBannerContext.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/SBUserAgent.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UIWindow.h"
#include "tests/host/springboard/SpringBoardHarness.h"

#include <cerrno>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class SpringBoardTest : public ::testing::Test {
protected:
    // Asks the workspace afresh at each call, so the answer follows the latest event. It is null
    // while the home screen is in front, which is what EXPECT_FALSE(front()) relies on.
    Ref<SBApplication> front() const { return SBWorkspace::shared().frontApplication(); }
    Ref<SBLockScreenManager> lock() const { return SBLockScreenManager::sharedInstance(); }

    // Built with the default arguments. The tests below count on these giving an iOS 8 device with
    // a 768 by 1024 screen.
    SpringBoardHarness device;
};

} // namespace

TEST_F(SpringBoardTest, BadgesAppearOnIconsFollowTheirTextAndGo) {
    device.launch();
    Ref<SBIconView> mail = device.iconView("com.apple.mobilemail");
    // This has to be an ASSERT: the next lines dereference the badge view, and an EXPECT would let
    // the test run on into a null one.
    ASSERT_TRUE(mail->badgeView());
    EXPECT_EQ(mail->badgeView()->superview(), mail);
    EXPECT_EQ(mail->badgeView()->frame().size.height, SBIconBadgeView::badgeHeight);
    EXPECT_FALSE(device.iconView("com.apple.MobileSMS")->badgeView());

    // The width is copied before the text changes, because the badge is measured again through the
    // same icon view afterwards.
    CGFloat narrow = mail->badgeView()->frame().size.width;
    springboardEvents::setBadge("com.apple.mobilemail", "1234");
    EXPECT_GT(mail->badgeView()->frame().size.width, narrow) << "a longer text widens the badge";
    EXPECT_EQ(mail->icon()->badgeValue(), 1234);

    // A text of "0" counts as no badge: the view goes away altogether, not just its number.
    springboardEvents::setBadge("com.apple.mobilemail", "0");
    EXPECT_FALSE(mail->badgeView());
    EXPECT_EQ(mail->icon()->badgeValue(), 0);
    // For an identifier that no app has, setBadge reports false.
    EXPECT_FALSE(springboardEvents::setBadge("com.example.none", "1"));
}

TEST_F(SpringBoardTest, AFolderIsBadgedWithTheSumOfItsApps) {
    device.launch();
    Ref<SBIconView> work = device.iconView("Work");
    EXPECT_TRUE(work->icon()->isFolderIcon());
    // The whole sum of 2 comes from Notes: once its badge is cleared below, nothing is left to
    // keep the folder's badge up.
    EXPECT_EQ(work->icon()->badgeValue(), 2);
    ASSERT_TRUE(work->badgeView());
    springboardEvents::setBadge("com.apple.mobilenotes", "");
    EXPECT_FALSE(work->badgeView()) << "the folder's badge goes with its last app's";
}

TEST_F(SpringBoardTest, AnAppLaunchesComesToTheFrontAndTheMenuButtonSendsItHome) {
    device.launch();
    EXPECT_FALSE(device.app("com.apple.MobileSMS")->isRunning());
    // The app is checked as not running just before this, so both the process and the place in
    // front must come from this launch.
    springboardEvents::launch("com.apple.MobileSMS");
    EXPECT_EQ(front(), device.app("com.apple.MobileSMS"));
    EXPECT_TRUE(device.app("com.apple.MobileSMS")->isRunning());
    EXPECT_GE(device.app("com.apple.MobileSMS")->pid(), ProcessTable::firstPid);
    // The switcher lists the most recently used app first, so a launch moves its app to the head
    // of the list.
    EXPECT_EQ(SBAppSwitcherModel::sharedInstance()->identifiers().front(), "com.apple.MobileSMS");
    // The selector returns an untyped id, so the expected app is wrapped in one too and the two
    // are compared as the same type.
    EXPECT_EQ(send<id>(SpringBoard::shared(), "_accessibilityTopDisplay"),
              id(device.app("com.apple.MobileSMS")));

    springboardEvents::pressHome();
    EXPECT_FALSE(front());
    EXPECT_TRUE(device.app("com.apple.MobileSMS")->isRunning()) << "it goes on in the background";
    // The return value tells whether the press was used. Here no app is in front and no switcher
    // is open, so it is NO; on a dark display the same call gives YES.
    EXPECT_FALSE(send<BOOL>(SBUIController::sharedInstance(), "clickedMenuButton"))
        << "on the home screen a press has nothing to do";
}

TEST_F(SpringBoardTest, ATapOnAnAppsIconOpensTheApp) {
    device.launch();
    Ref<SBIconView> settings = device.iconView("com.apple.Preferences");
    // Converting to a null view gives window coordinates, which is what the dispatcher's tap
    // takes. The midpoint of the converted frame then aims at the middle of the icon.
    CGRect frame = settings->convertRectToView(settings->bounds(), nullptr);
    // The icon exists although its page is not showing, so its converted point misses what is on
    // the screen. This tap comes first, while no app is in front, so that a wrong launch would be
    // seen.
    UIEventDispatcher::shared().tap(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)));
    EXPECT_FALSE(front()) << "Settings is on the second page, out of sight";
    Ref<SBIconView> messages = device.iconView("com.apple.MobileSMS");
    frame = messages->convertRectToView(messages->bounds(), nullptr);
    UIEventDispatcher::shared().tap(CGPointMake(CGRectGetMidX(frame), CGRectGetMidY(frame)));
    EXPECT_EQ(front(), device.app("com.apple.MobileSMS"));
}

TEST_F(SpringBoardTest, ADoublePressOpensTheSwitcherAndAPressClosesIt) {
    device.launch();
    springboardEvents::launch("com.apple.mobiletimer");
    springboardEvents::doublePressHome();
    EXPECT_TRUE(SBUIController::sharedInstance()->isAppSwitcherShowing());
    // The open switcher takes the press, so the app under it stays in front. Without the switcher
    // the same press would send the app home.
    springboardEvents::pressHome();
    EXPECT_FALSE(SBUIController::sharedInstance()->isAppSwitcherShowing());
    EXPECT_EQ(front(), device.app("com.apple.mobiletimer")) << "the press only closed the switcher";
    // The switcher is opened again because the press above closed it; the launch that follows must
    // then be what closes it.
    springboardEvents::doublePressHome();
    springboardEvents::launch("com.apple.mobilemail");
    EXPECT_FALSE(SBUIController::sharedInstance()->isAppSwitcherShowing())
        << "opening an app leaves the switcher";
}

TEST_F(SpringBoardTest, TheDisplayGoingOffLocksAndThePasscodeLetsTheUserBackIn) {
    // A passcode alone does not start the device locked: setup.locked stays unset, so the first
    // check finds it open and the lock must come from the display going off.
    device.setup.hasPasscode = true;
    device.launch();
    EXPECT_FALSE(lock()->isUILocked());
    springboardEvents::turnDisplayOff();
    EXPECT_FALSE(lock()->isDisplayOn());
    EXPECT_TRUE(lock()->isUILocked());
    // The user agent is asked as well as the lock screen manager, as the two answer separately and
    // have to agree before and after the unlock.
    EXPECT_TRUE(SBUserAgent::sharedUserAgent()->deviceIsPasscodeLocked());

    springboardEvents::turnDisplayOn();
    EXPECT_TRUE(lock()->isDisplayOn());
    EXPECT_TRUE(lock()->isUILocked()) << "lighting the display does not unlock";
    springboardEvents::unlock();
    EXPECT_FALSE(lock()->isUILocked());
    EXPECT_FALSE(SBUserAgent::sharedUserAgent()->deviceIsPasscodeLocked());
}

TEST_F(SpringBoardTest, APressWakesADarkDisplayAndDoesNothingMoreOnTheLockScreen) {
    // No passcode is set here, yet the display going off still brings up the lock screen, as the
    // isUILocked check below shows.
    device.setup.frontApp = "com.apple.mobiletimer";
    device.launch();
    springboardEvents::turnDisplayOff();
    // The first press is used up by lighting the display, hence YES. It neither unlocks nor sends
    // the app home.
    EXPECT_TRUE(send<BOOL>(SBUIController::sharedInstance(), "clickedMenuButton"));
    EXPECT_TRUE(lock()->isDisplayOn());
    springboardEvents::pressHome();
    EXPECT_TRUE(lock()->isUILocked());
    EXPECT_EQ(front(), device.app("com.apple.mobiletimer")) << "the app waits under the lock screen";
    // A double press is turned down on the lock screen, so the switcher cannot be opened from
    // there.
    EXPECT_FALSE(send<BOOL>(SBUIController::sharedInstance(), "handleMenuDoubleTap"));
}

TEST_F(SpringBoardTest, AnAppAskedForWhileLockedOpensOnceTheDeviceIsUnlocked) {
    device.setup.hasPasscode = true;
    device.setup.locked = true;
    device.launch();
    Ref<SBLockScreenViewController> lockScreen = lock()->lockScreenViewController();
    // The arguments follow the selector's colons: visible, animated, a source of 0, and an empty
    // id for the options.
    send<void>(lockScreen, "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, YES, 0, id());
    EXPECT_TRUE(lockScreen->isPasscodeLockVisible());
    // YES means that the request was accepted, not that the app is open: front() is still empty on
    // the next check. The app is held back until unlock() and comes to the front then.
    EXPECT_TRUE(send<BOOL>(SpringBoard::shared(), "launchApplicationWithIdentifier:suspended:",
                           std::string("com.apple.MobileSMS"), NO));
    EXPECT_FALSE(front());
    springboardEvents::unlock();
    EXPECT_FALSE(lockScreen->isPasscodeLockVisible());
    EXPECT_EQ(front(), device.app("com.apple.MobileSMS"));
    // An unknown identifier is refused at once with NO, even with the device unlocked, so a caller
    // can tell it from a launch that is merely waiting.
    EXPECT_FALSE(send<BOOL>(SpringBoard::shared(), "launchApplicationWithIdentifier:suspended:",
                            std::string("com.example.none"), NO));
}

TEST_F(SpringBoardTest, EndingAProcessEndsItsAppAndNoOtherProcessIsEverSignalled) {
    device.setup.frontApp = "com.apple.mobilemail";
    device.launch();
    Ref<SBApplication> mail = device.app("com.apple.mobilemail");
    // The kill calls below use the literal 200, so the test stops here if the front app was given
    // another pid.
    ASSERT_EQ(mail->pid(), 200);
    // As in POSIX, signal 0 delivers nothing and only reports whether the process exists, so the
    // app must still be running after it.
    EXPECT_EQ(host::kill(200, 0), 0) << "signal 0 only asks";
    EXPECT_TRUE(mail->isRunning());
    EXPECT_EQ(host::kill(200, 15), 0);
    EXPECT_FALSE(mail->isRunning());
    EXPECT_EQ(mail->pid(), 0);
    EXPECT_FALSE(front()) << "an app that ends leaves the front";

    // One refused call: the arguments to kill and the errno it must leave.
    struct Case {
        int pid;
        int signal;
        int error;
    };
    // Pid 200 has just ended, so it is now as unknown as 99999 and both give ESRCH. In POSIX 0 and
    // -1 address a group or all processes, and these are refused with EPERM. The last case pairs a
    // live pid with a signal number out of range, so only the signal can be at fault and the error
    // is EINVAL.
    for (const Case& c : {Case{200, 15, ESRCH}, Case{0, 15, EPERM}, Case{-1, 9, EPERM}, Case{99999, 9, ESRCH},
                          Case{device.app("com.apple.mobiletimer")->pid(), 64, EINVAL}}) {
        // Cleared for each case, or the value left by the case before could satisfy the check: the
        // list has two EPERM cases in a row.
        errno = 0;
        EXPECT_EQ(host::kill(c.pid, c.signal), -1) << c.pid;
        EXPECT_EQ(errno, c.error) << c.pid;
    }
    // The app named in the EINVAL case must have come through unharmed.
    EXPECT_TRUE(device.app("com.apple.mobiletimer")->isRunning());
}

TEST_F(SpringBoardTest, DeactivatingAndEndingThroughTheProcessLeavesTheSwitcherToItsOwnRemoval) {
    device.launch();
    Ref<SBApplication> clock = device.app("com.apple.mobiletimer");
    send<void>(clock, "deactivate");
    // Reports the exit through the app's process object rather than through kill, so this covers
    // the other way an app can end.
    send<void>(send<id>(clock, "_process"), "_queue_processDidExit");
    EXPECT_FALSE(clock->isRunning());
    EXPECT_FALSE(ProcessTable::shared().isAlive(clock->pid()));
    Ref<SBAppSwitcherModel> switcher = SBAppSwitcherModel::sharedInstance();
    // The ended app keeps its entry: the switcher is a record of recent apps, not of running ones.
    EXPECT_THAT(switcher->identifiers(), ElementsAre("com.apple.mobilemail", "com.apple.mobiletimer"));
    // The layouts come in the order of the identifiers, so index 0 is Mail and index 1 the clock.
    // remove: takes the layout object, not the identifier.
    std::vector<id> layouts = send<std::vector<id>>(switcher, "_recentDisplayLayouts");
    send<void>(switcher, "remove:", layouts[1]);
    EXPECT_THAT(switcher->identifiers(), ElementsAre("com.apple.mobilemail"));
}

TEST_F(SpringBoardTest, ABannerShowsForAFewSeconds) {
    device.launch();
    springboardEvents::presentBanner("Messages", "Lunch?");
    Ref<SBUIBannerContext> banner = SBBannerController::sharedInstance()->currentBanner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->message(), "Lunch?");
    // Runs a tenth of a second past the banner's duration, so that its end has surely come due
    // before the check.
    RunLoop::main().runFor(SBBannerController::bannerDuration + 0.1);
    EXPECT_FALSE(SBBannerController::sharedInstance()->currentBanner());
}

TEST_F(SpringBoardTest, TheStatusBarHidesAndShowsWithItsWindow) {
    Ref<SpringBoard> springBoard = device.launch();
    Ref<UIWindow> window = cast<UIWindow>(send<id>(springBoard, "statusBarWindow"));
    // The selector returns a plain id; the cast gives null if it is not a UIWindow, and the test
    // stops before using it.
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isHidden());
    springboardEvents::setStatusBarHidden(true);
    EXPECT_TRUE(springBoard->isStatusBarHidden());
    EXPECT_TRUE(window->isHidden());
    springboardEvents::setStatusBarHidden(false);
    EXPECT_FALSE(window->isHidden());
}

TEST_F(SpringBoardTest, CancelledNotificationsAreCounted) {
    Ref<SpringBoard> springBoard = device.launch();
    send<void>(springBoard, "cancelAllLocalNotifications");
    send<void>(springBoard, "cancelAllLocalNotifications");
    // The count goes by calls: two calls give 2, although the test itself has scheduled no
    // notification.
    EXPECT_EQ(springBoard->cancelledNotificationCount(), 2);
}

TEST_F(SpringBoardTest, TheHomeScreenTurnsWithTheDeviceIntoFiveColumns) {
    Ref<SpringBoard> springBoard = device.launch();
    Ref<SBRootFolderView> root = SBIconController::sharedInstance()->rootFolderView();
    // Taken before the turn as the reference. The test only asks that the folder's frame differs
    // from it, which shows that the icons were laid out again.
    CGRect portrait = device.iconView("Work")->frame();
    springboardEvents::rotate(3);
    EXPECT_EQ(springBoard->statusBarOrientation(), 3);
    // In landscape the root view's bounds are turned too: its width is the portrait height, 1024.
    EXPECT_EQ(root->bounds().size.width, 1024);
    EXPECT_NE(device.iconView("Work")->frame(), portrait);
    // 5 is the device orientation for lying face up, which has no matching interface orientation,
    // so the 3 from before must stay.
    springboardEvents::rotate(5);
    EXPECT_EQ(springBoard->statusBarOrientation(), 3) << "lying flat keeps the interface as it was";
}

TEST_F(SpringBoardTest, ReachabilityLowersTheScreenOnIOS8) {
    device.launch();
    Ref<SBRootFolderView> root = SBIconController::sharedInstance()->rootFolderView();
    EXPECT_TRUE(springboardEvents::setReachability(true));
    // A positive ty moves the view down in UIKit's coordinates. Switching off must bring it back
    // to exactly 0.
    EXPECT_GT(root->transform().ty, 0);
    springboardEvents::setReachability(false);
    EXPECT_EQ(root->transform().ty, 0);
}

// A plain TEST rather than the fixture, because the harness takes its system version when it is
// built.
TEST(SpringBoardIOS7Test, HasNoReachability) {
    SpringBoardHarness device("7.1");
    device.launch();
    // The class itself is absent, so code that looks it up gets null here and has to cope with
    // that.
    EXPECT_EQ(objc_getClass("SBReachabilityManager"), nullptr);
    EXPECT_FALSE(springboardEvents::setReachability(true));
    EXPECT_EQ(SBIconController::sharedInstance()->rootFolderView()->transform().ty, 0);
}

TEST(SpringBoardIPhoneTest, TheHomeScreenStaysUpright) {
    SpringBoardHarness device("8.1", "iPhone");
    Ref<SpringBoard> springBoard = device.launch();
    EXPECT_EQ(SBIconView::defaultIconSize(), CGSizeMake(60, 60));
    // The same turn that gives 3 in the default harness leaves the iPhone's home screen at 1,
    // upright portrait.
    springboardEvents::rotate(3);
    EXPECT_EQ(springBoard->statusBarOrientation(), 1);
}

// SpringBoard's own windows show on the lock screen; a window another package makes does not, unless its
// context was made secure, until the device is unlocked.
TEST_F(SpringBoardTest, OnlySecureWindowsShowAndTakeTouchesWhileLocked) {
    device.launch();
    // Makes two windows of the same size and level, 500 above the status bar, so that the secure
    // flag is the one property set differently.
    auto plainWindow = [](bool secure) {
        Ref<UIWindow> window = alloc<UIWindow>();
        window->initWithFrame(CGRectMake(0, 0, 768, 1024));
        window->setWindowLevel(UIWindowLevelStatusBar + 500);
        window->setCreatesSecureContext(secure);
        window->setHidden(NO);
        return window;
    };
    Ref<UIWindow> plain = plainWindow(false);
    Ref<UIWindow> secure = plainWindow(true);
    // Looks for the window in the list UIWindow gives by level; a window held back by the lock
    // screen is missing from it.
    auto shown = [](const Ref<UIWindow>& window) {
        auto windows = UIWindow::windowsByLevel();
        return std::find(windows.begin(), windows.end(), window) != windows.end();
    };
    EXPECT_TRUE(shown(plain));
    // The display goes off to lock the device and on again, so that a window missing afterwards is
    // missing because of the lock and not of a dark screen.
    springboardEvents::turnDisplayOff();
    springboardEvents::turnDisplayOn();
    EXPECT_FALSE(shown(plain));
    EXPECT_TRUE(shown(secure));
    Ref<UIWindow> hit;
    // The point (400, 500) lies inside both windows, so their frames cannot decide which one is
    // hit.
    UIWindow::hitTestScreenPoint(CGPointMake(400, 500), nullptr, &hit);
    EXPECT_EQ(hit, secure) << "the plain window above takes no touch";
    EXPECT_TRUE(shown(SBIconController::sharedInstance()->homeScreenWindow())) << "the wallpaper stays";
    // The plain window comes back without any call on it: the lock held it back but did not change
    // its own hidden state.
    springboardEvents::unlock();
    EXPECT_TRUE(shown(plain));
}
