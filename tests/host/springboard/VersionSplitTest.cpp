/*
 * Runs the same tests on a simulated iOS 7.1 and 8.1 device and checks which classes and selectors
 * exist on each. One test looks the members up in the runtime; the other hooks a pair of lock
 * screen methods, sends display events and sees which of the two was reached. The hooks share the
 * list behind recordedCalls() and go in after the harness is built but before launch().
 */
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SpringBoardEvents.h"
#include "tests/host/springboard/SpringBoardHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// Where SpringBoard differs between iOS 7 and iOS 8, each system has its own member and not the other's.

namespace {

using ::testing::ElementsAre;

// A class with a pair of selectors, one for each system. Both columns are checked on both systems,
// so a new row needs a member that is absent on the other one.
struct Split {
    const char* className;
    const char* iOS7Member;
    const char* iOS8Member;
};

const Split splits[] = {
    {"SBApplication", "displayIdentifier", "bundleIdentifier"},
    {"SBApplicationController", "applicationWithDisplayIdentifier:", "applicationWithBundleIdentifier:"},
    {"SBAppSwitcherModel", "identifiers", "snapshotOfFlattenedArrayOfAppIdentifiersWhichIsOnlyTemporary"},
    {"SBLockScreenViewController", "_handleDisplayTurnedOn", "_handleDisplayTurnedOn:"},
};

class VersionSplitTest : public ::testing::TestWithParam<const char*> {
protected:
    // The test is for exactly "8.1"; a further version added to the parameters would be taken for
    // iOS 7 until this is changed.
    bool isIOS8() const { return std::string(GetParam()) == "8.1"; }
};

// A missing class counts as not answering, so a caller need not check for the class first.
bool answers(const char* className, const char* selector) {
    Class* cls = objc_getClass(className);
    return cls && cls->lookup(selector) != nullptr;
}

// MSHookMessageEx stores the replaced implementations here. The hooks call them, so the system's
// own handling still runs.
void (*previousTurnedOn)(id, SEL) = nullptr;
void (*previousTurnedOnWithContext)(id, SEL, id) = nullptr;
// Records the selector after the original has returned. The selector is what tells the two hooks
// apart in the list.
void turnedOn(id self, SEL selector) {
    previousTurnedOn(self, selector);
    recordedCalls().push_back(selector.name());
}
void turnedOnWithContext(id self, SEL selector, id context) {
    previousTurnedOnWithContext(self, selector, context);
    recordedCalls().push_back(selector.name());
}

} // namespace

TEST_P(VersionSplitTest, EachSystemAnswersItsOwnMembers) {
    SpringBoardHarness device(GetParam());
    device.launch();
    for (const Split& split : splits) {
        EXPECT_EQ(answers(split.className, split.iOS7Member), !isIOS8()) << split.iOS7Member;
        EXPECT_EQ(answers(split.className, split.iOS8Member), isIOS8()) << split.iOS8Member;
    }
    EXPECT_EQ(objc_getClass("SBReachabilityManager") != nullptr, isIOS8());
    EXPECT_EQ(answers("SBAppSwitcherModel", "_recentDisplayLayouts"), isIOS8());
}

TEST_P(VersionSplitTest, TheSameEventsReachTheMembersOfTheSystem) {
    SpringBoardHarness device(GetParam());
    Class* lockScreen = objc_getClass("SBLockScreenViewController");
    // Both selectors are hooked on either system although each has just one of them. The recorded
    // list then shows which one the event reached.
    MSHookMessageEx(lockScreen, "_handleDisplayTurnedOn", &turnedOn, &previousTurnedOn);
    MSHookMessageEx(lockScreen, "_handleDisplayTurnedOn:", &turnedOnWithContext,
                    &previousTurnedOnWithContext);
    device.launch();
    springboardEvents::turnDisplayOff();
    springboardEvents::turnDisplayOn();
    // ElementsAre allows exactly one entry, so neither launching nor turning the display off may
    // call the hooked method.
    EXPECT_THAT(recordedCalls(),
                ElementsAre(isIOS8() ? "_handleDisplayTurnedOn:" : "_handleDisplayTurnedOn"));

    id controller = SBApplicationController::sharedInstance();
    // From here on the selector is picked by version, while the app and the expected answers are
    // the same on both.
    const char* lookup = isIOS8() ? "applicationWithBundleIdentifier:" : "applicationWithDisplayIdentifier:";
    id mail = send<id>(controller, lookup, std::string("com.apple.mobilemail"));
    EXPECT_EQ(send<std::string>(mail, isIOS8() ? "bundleIdentifier" : "displayIdentifier"),
              "com.apple.mobilemail");
    const char* list =
        isIOS8() ? "snapshotOfFlattenedArrayOfAppIdentifiersWhichIsOnlyTemporary" : "identifiers";
    EXPECT_THAT(send<std::vector<std::string>>(SBAppSwitcherModel::sharedInstance(), list),
                ElementsAre("com.apple.mobilemail", "com.apple.mobiletimer"));
}

// GoogleTest allows only letters, digits and underscores in these names, and "7.1" has a dot, so
// the first character chooses a name such as iOS7.
INSTANTIATE_TEST_SUITE_P(Systems, VersionSplitTest, ::testing::Values("7.1", "8.1"), [](const auto& info) {
    return std::string(info.param[0] == '7' ? "iOS7" : "iOS8");
});
