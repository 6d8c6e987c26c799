/*
 * Replaces chosen SpringBoard methods with hooks that call the previous implementation and then
 * note the selector's name in one shared list. A test installs its hooks first, then launches,
 * triggers events and compares the list with the expected order. Since a name is noted when a
 * method returns, a method that calls another hooked one appears after it. The fixture's launch
 * clears the list, so that only calls made by the test's own events remain.
 */
#include "host/runtime/Runtime.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"
#include "tests/host/springboard/SpringBoardHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// SpringBoard calls each method the extension hooks itself, through the runtime, at the moment the
// device's SpringBoard calls it. Recording hooks, installed as the extension installs its own before
// launch, see the calls in order.

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One recording hook per use of the template: the tag keeps each one's previous implementation apart.
template <int Tag, class R, class... A> struct Recorder {
    // Belongs to one combination of tag, result and argument types. Two hooks in a test that share
    // all of these would overwrite each other's pointer, so each install there takes a different
    // tag.
    static inline R (*previous)(id, SEL, A...) = nullptr;
    static R hook(id self, SEL selector, A... args) {
        // A void result cannot be stored in a variable, so that case is compiled separately;
        // otherwise the result is held while the name is noted and then handed on.
        if constexpr (std::is_void_v<R>) {
            previous(self, selector, args...);
            recordedCalls().push_back(selector.name());
        } else {
            R result = previous(self, selector, args...);
            recordedCalls().push_back(selector.name());
            return result;
        }
    }
    // A and R must match the method's real signature, without self and the selector. A failed
    // ASSERT here leaves only this function, not the calling test.
    static void install(const char* className, SEL selector) {
        Class* cls = objc_getClass(className);
        ASSERT_NE(cls, nullptr) << className;
        MSHookMessageEx(cls, selector, &hook, &previous);
        ASSERT_NE(previous, nullptr) << className << " " << selector.name();
    }
};

// Answers whether the display was already dark when the lock screen heard of it.
bool displayWasOffWhenTold = false;
// Written by hand because the display's state must be read before the previous implementation
// runs, while Recorder acts only after it.
void (*previousDisplayTurnedOff)(id, SEL) = nullptr;
void displayTurnedOff(id self, SEL selector) {
    displayWasOffWhenTold = !SBLockScreenManager::sharedInstance()->isDisplayOn();
    previousDisplayTurnedOff(self, selector);
    recordedCalls().push_back(selector.name());
}

class SpringBoardHooksTest : public ::testing::Test {
protected:
    void launch() {
        // Hooks have to be installed before this call. The calls that launching itself causes are
        // dropped by the clear that follows.
        device.launch();
        recordedCalls().clear();
    }

    SpringBoardHarness device;
};

} // namespace

TEST_F(SpringBoardHooksTest, ABadgeChangeMakesTheBadgeViewThenResizesItThenUpdatesTheAccessory) {
    Recorder<1, id>::install("SBIconBadgeView", "init");
    Recorder<2, void, id>::install("SBIconBadgeView", "_resizeForTextImage:");
    Recorder<3, void, BOOL>::install("SBIconView", "_updateAccessoryViewWithAnimation:");
    launch();

    // Messages starts without a badge, so its first one has to create the badge view, which shows
    // up as "init".
    springboardEvents::setBadge("com.apple.MobileSMS", "1");
    EXPECT_THAT(recordedCalls(),
                ElementsAre("init", "_resizeForTextImage:", "_updateAccessoryViewWithAnimation:"));
    recordedCalls().clear();
    springboardEvents::setBadge("com.apple.MobileSMS", "2");
    EXPECT_THAT(recordedCalls(), ElementsAre("_resizeForTextImage:", "_updateAccessoryViewWithAnimation:"))
        << "the badge view is kept and resized for its new text";
    recordedCalls().clear();
    springboardEvents::setBadge("com.apple.MobileSMS", "2");
    EXPECT_THAT(recordedCalls(), IsEmpty()) << "the same badge again changes nothing";
}

TEST_F(SpringBoardHooksTest, ABadgeOfAnAppInAFolderUpdatesTheAppsIconAndTheFolders) {
    Recorder<1, void, BOOL>::install("SBIconView", "_updateAccessoryViewWithAnimation:");
    Recorder<2, void, id>::install("SBIconBadgeView", "_resizeForTextImage:");
    launch();
    // Notes already has the badge "2" from the harness, so the views exist and no "init" appears.
    // The two pairs of calls are for the app's icon and for that of its folder.
    springboardEvents::setBadge("com.apple.mobilenotes", "5");
    EXPECT_THAT(recordedCalls(), ElementsAre("_resizeForTextImage:", "_updateAccessoryViewWithAnimation:",
                                             "_resizeForTextImage:", "_updateAccessoryViewWithAnimation:"));
}

TEST_F(SpringBoardHooksTest, TheBadgesOfLaunchAreMadeThroughTheSameMethods) {
    Recorder<1, id>::install("SBIconBadgeView", "init");
    Recorder<2, void, id>::install("SBIconBadgeView", "_resizeForTextImage:");
    Recorder<3, void, id>::install("SpringBoard", "applicationDidFinishLaunching:");
    // Launches the harness directly, as the fixture's own launch would clear the very calls this
    // test looks at.
    device.launch();
    // The folder Work on the first page, Mail in the dock, then Notes inside the folder; launching ends last.
    EXPECT_THAT(recordedCalls(),
                ElementsAre("init", "_resizeForTextImage:", "init", "_resizeForTextImage:", "init",
                            "_resizeForTextImage:", "applicationDidFinishLaunching:"));
}

TEST_F(SpringBoardHooksTest, TheDisplayIsDarkBeforeTheLockScreenHearsOfIt) {
    MSHookMessageEx(objc_getClass("SBLockScreenViewController"), "_handleDisplayTurnedOff", &displayTurnedOff,
                    &previousDisplayTurnedOff);
    Recorder<1, void, id>::install("SBLockScreenViewController", "_handleDisplayTurnedOn:");
    launch();
    springboardEvents::turnDisplayOff();
    EXPECT_TRUE(displayWasOffWhenTold);
    // Of these four events in all, the repeated off and the repeated on change nothing, so two
    // calls remain.
    springboardEvents::turnDisplayOff();
    springboardEvents::turnDisplayOn();
    springboardEvents::turnDisplayOn();
    EXPECT_THAT(recordedCalls(), ElementsAre("_handleDisplayTurnedOff", "_handleDisplayTurnedOn:"))
        << "a display already dark, or already lit, is not told again";
}

TEST_F(SpringBoardHooksTest, UnlockingShowsThePasscodeScreenThenPreparesTheUnlockThenOpensTheWaitingApp) {
    // The four argument types stand for the four colons of the selector: visible, animated, source
    // and options.
    Recorder<1, void, BOOL, BOOL, int, id>::install(
        "SBLockScreenViewController", "setPasscodeLockVisible:animated:withUnlockSource:andOptions:");
    Recorder<2, void>::install("SBLockScreenViewController", "prepareForUIUnlock");
    Recorder<3, void>::install("SBApplication", "willActivate");
    // Both are set before launch, so that SpringBoard starts locked and the app has to wait.
    device.setup.hasPasscode = true;
    device.setup.locked = true;
    launch();
    springboardEvents::launch("com.apple.MobileSMS");
    EXPECT_THAT(recordedCalls(), IsEmpty()) << "the app waits for the unlock";
    springboardEvents::unlock();
    EXPECT_THAT(recordedCalls(), ElementsAre("setPasscodeLockVisible:animated:withUnlockSource:andOptions:",
                                             "prepareForUIUnlock", "willActivate"));
}

TEST_F(SpringBoardHooksTest, AnAppComesToTheFrontAndLeavesThroughItsActivationMethods) {
    Recorder<1, void>::install("SBApplication", "willActivate");
    Recorder<2, void, BOOL>::install("SBApplication", "willAnimateDeactivation:");
    Recorder<3, BOOL>::install("SBUIController", "clickedMenuButton");
    Recorder<4, BOOL>::install("SBUIController", "handleMenuDoubleTap");
    launch();
    // Messages activates; launching Clock first deactivates Messages, then activates Clock; the
    // home button deactivates Clock before clickedMenuButton returns and is noted; the double
    // press adds the last entry.
    springboardEvents::launch("com.apple.MobileSMS");
    springboardEvents::launch("com.apple.mobiletimer");
    springboardEvents::pressHome();
    springboardEvents::doublePressHome();
    EXPECT_THAT(recordedCalls(),
                ElementsAre("willActivate", "willAnimateDeactivation:", "willActivate",
                            "willAnimateDeactivation:", "clickedMenuButton", "handleMenuDoubleTap"));
}

TEST_F(SpringBoardHooksTest, ABannerIsPresentedThroughTheBannerController) {
    Recorder<1, void, id, int>::install("SBBannerController", "_presentBannerForContext:reason:");
    launch();
    springboardEvents::presentBanner("Messages", "Hello");
    EXPECT_THAT(recordedCalls(), ElementsAre("_presentBannerForContext:reason:"));
}

TEST_F(SpringBoardHooksTest, ATouchOnTheStatusBarAsksForAReturnEvent) {
    Recorder<1, BOOL>::install("UIStatusBar", "_touchShouldProduceReturnEvent");
    launch();
    // The window is fetched by message through the runtime and then cast to its concrete class to
    // reach the bar.
    Ref<UIStatusBarWindow> window =
        cast<UIStatusBarWindow>(send<id>(SpringBoard::shared(), "statusBarWindow"));
    // An empty set of touches and no event are enough, as only the question asked when the touch
    // ends matters here.
    window->statusBar()->touchesEndedWithEvent({}, nullptr);
    EXPECT_THAT(recordedCalls(), ElementsAre("_touchShouldProduceReturnEvent"));
}
