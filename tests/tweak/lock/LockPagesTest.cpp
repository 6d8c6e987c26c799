/*
 * Checks where the lock's pages and their parts sit, and which texts and colours they show. Each
 * test boots a simulated iPad through LockProbe, opens the panel by touch, then finds views by tag
 * and compares their frames with worked figures and with the tweak's own globals. The page in
 * front decides the panel's height, while a waiting page sits one page width to the side or stays
 * transparent. A parameterized suite at the end varies a setting and the hidden apps to check how
 * the ask page words its count.
 */
#include "tests/tweak/lock/LockProbe.h"

#include <gtest/gtest.h>

namespace {

// Compares within a thousandth of a point, because widths such as 614.4 have no exact binary form.
// A failure is reported at these lines and not at the caller's, so a loop over several views needs
// SCOPED_TRACE to tell which one was wrong.
void expectRect(CGRect actual, CGRect expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-3);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-3);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3);
}

class LockPagesTest : public ::testing::Test {
protected:
    // The device must be declared before the probe: the probe keeps a reference to it, and members
    // are built in this order and destroyed in reverse.
    SimulatedDevice device;
    LockProbe lock{device};
};

} // namespace

TEST_F(LockPagesTest, TheKeypadFollowsTheWorkedFiguresOnA614PointPanel) {
    lock.bootLocked("ipad-air2");
    Ref<UIView> keypad = lock.page(LockProbe::keypadPage);
    ASSERT_TRUE(keypad);
    ASSERT_NEAR(lock.panel()->frame().size.width, 614.4, 1e-3);
    // Three keys of 65 points at a pitch of 90 span 2 * 90 + 65 = 245, and centring them gives
    // (614.4 - 245) / 2 = 184.7.
    const CGFloat x0 = 184.7, y0 = 75;
    for (int digit = 1; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        // Row and column both count from zero. Digit 6 gives i = 5 / 3 = 1 and j = 5 % 3 = 2, so
        // its key starts at x = 184.7 + 180 = 364.7 and y = 75 + 77.5 = 152.5.
        int i = (digit - 1) / 3, j = (digit - 1) % 3;
        expectRect(lock.key(digit)->frame(), CGRectMake(x0 + 90 * j, y0 + 77.5 * i, 65, 65));
        // Half of the key's 65 points, which makes the square a circle.
        EXPECT_EQ(lock.key(digit)->layer()->cornerRadius(), 32.5);
    }
    // 0 stands alone in a fourth row under the middle column: x = 184.7 + 90 = 274.7, y = 75 +
    // 232.5 = 307.5.
    expectRect(lock.key(0)->frame(), CGRectMake(274.7, y0 + 3 * 77.5, 65, 65));
    // Four dots of 10 points at a pitch of 18 span 3 * 18 + 10 = 64, so the first starts 32 points
    // left of the centre at 307.2.
    for (int i = 1; i <= 4; ++i)
        expectRect(lock.dot(i)->frame(), CGRectMake(307.2 - 32 + 18 * (i - 1), 50, 10, 10));
    // The last key row ends at 75 + 232.5 + 65 = 372.5, and a gap of 15 puts the buttons at 387.5.
    // With their 45 points the page is 432.5 high.
    CGFloat buttons = y0 + 3 * 77.5 + 65 + 15;
    // The two buttons share the width less a gap of one point: (614.4 - 1) / 2 = 306.7 each, so
    // the second starts at 307.7.
    expectRect(lock.part(LockProbe::keypadPage, -2)->frame(), CGRectMake(0, buttons, 306.7, 45));
    expectRect(lock.part(LockProbe::keypadPage, 0)->frame(), CGRectMake(307.7, buttons, 306.7, 45));
    EXPECT_EQ(lock.title(LockProbe::keypadPage, 0), "touch ID");
    EXPECT_EQ(keypad->subviews().back()->tag(), -2) << "the cancel button is added last";
    EXPECT_EQ(keypad->frame().size.height, buttons + 45);
    EXPECT_EQ(lock.global<CGFloat>("lastHeight1"), buttons + 45);
    EXPECT_EQ(lock.panel()->frame().size.height, buttons + 45) << "the keypad is in front";
    EXPECT_EQ(lock.message(LockProbe::keypadPage), "Enter Passcode");

    // The Touch ID page waits one page width to the right.
    Ref<UIView> touchPage = lock.page(LockProbe::touchIDPage);
    ASSERT_TRUE(touchPage);
    EXPECT_NEAR(touchPage->frame().origin.x, 614.4, 1e-3);
    EXPECT_EQ(touchPage->frame().size.height, 180);
    EXPECT_EQ(lock.global<CGFloat>("lastHeight"), 180);
    // Although the Touch ID page is already built, no finger is asked for while it waits beside
    // the keypad.
    EXPECT_FALSE(lock.global<bool>("requireFinger"));
    expectRect(lock.part(LockProbe::touchIDPage, 1)->frame(), CGRectMake((614.4 - 65) / 2, 50, 65, 65));
    EXPECT_EQ(lock.title(LockProbe::touchIDPage, 3), "Use Passcode");
}

TEST_F(LockPagesTest, WithoutTouchIDCancelSpansThePageAndThereIsNoTouchIDPage) {
    lock.bootLocked("ipad-air", R"(, "touchid": true)");
    // The height of 387.5 is the same as with two buttons; only the width changes, since no second
    // button shares the row.
    expectRect(lock.part(LockProbe::keypadPage, -2)->frame(), CGRectMake(0, 387.5, 614.4, 45));
    EXPECT_FALSE(lock.part(LockProbe::keypadPage, 0));
    EXPECT_FALSE(lock.page(LockProbe::touchIDPage)) << "touchid is ignored";
    EXPECT_EQ(lock.page(LockProbe::keypadPage)->frame().origin.x, 0);
}

TEST_F(LockPagesTest, WithTouchidTheTouchIDPageIsInFrontAndTheKeypadWaitsToTheLeft) {
    lock.bootLocked("ipad-air2", R"(, "touchid": true)");
    EXPECT_EQ(lock.page(LockProbe::touchIDPage)->frame().origin.x, 0);
    EXPECT_NEAR(lock.page(LockProbe::keypadPage)->frame().origin.x, -614.4, 1e-3);
    EXPECT_TRUE(lock.global<bool>("requireFinger"));
    EXPECT_EQ(lock.panel()->frame().size.height, 180);
    EXPECT_EQ(lock.message(LockProbe::touchIDPage), "Unlock with Touch ID");
}

TEST_F(LockPagesTest, CaptionsShowOnlyWithClearAndRingsTakeTheLightColours) {
    lock.bootLocked("ipad-air2");
    EXPECT_TRUE(lock.key(2)->subviews().empty()) << "bare rings";
    EXPECT_EQ(lock.key(2)->layer()->borderColor()->red(), 1) << "white on the dark panel";
    // This tap closes the open panel. Without it the tap inside openLocked would close the panel
    // instead of opening it under the new settings.
    lock.tapView(lock.statusItemView());
    device.run(R"(wait 1
settings {"clear": true, "light": true})");
    lock.openLocked();
    // The labels are read in subview order, so the digit has to come before its letters.
    std::vector<std::string> texts;
    for (const auto& label : lock.key(7)->subviews())
        texts.push_back(cast<UILabel>(id(label))->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"7", "PQRS"}));
    EXPECT_EQ(lock.key(0)->subviews().size(), 1u) << "0 has no letters";
    // Key 1 does have a second label, holding a single space, whereas 0 has none at all.
    EXPECT_EQ(cast<UILabel>(id(lock.key(1)->subviews().back()))->text(), " ");
    EXPECT_EQ(lock.key(2)->layer()->borderColor()->red(), 0) << "black on the light panel";
    // The key is tapped directly and not through type(), which would wait 0.3 seconds after the
    // tap and miss the flash.
    lock.tapView(lock.key(1));
    EXPECT_EQ(lock.key(1)->backgroundColor()->red(), 0) << "the key flashes black";
    EXPECT_EQ(lock.key(1)->backgroundColor()->alpha(), 1);
    device.run("wait 0.3");
    EXPECT_EQ(lock.key(1)->backgroundColor()->alpha(), 0) << "and clears again";
    EXPECT_EQ(lock.dot(1)->backgroundColor()->red(), 0);
    EXPECT_EQ(lock.dot(1)->backgroundColor()->alpha(), 1);
    Ref<UIButton> button = cast<UIButton>(id(lock.part(LockProbe::keypadPage, -2)));
    EXPECT_EQ(button->titleColorForState(UIControlStateNormal)->red(), 0);
}

TEST_F(LockPagesTest, ThePassSettingWithoutAPasscodeOpensUnlocked) {
    // No passcode command is run here, so "pass" is on with nothing stored to compare a typed code
    // with.
    device.run(R"(settings {"enable": true, "pass": true, "where": "every"}
boot
wait 1)");
    lock.openLocked();
    EXPECT_FALSE(lock.page(LockProbe::keypadPage));
    EXPECT_EQ(lock.tileArea()->alpha(), 1);
    EXPECT_FALSE(lock.tiles().empty());
}

namespace {

struct AskCase {
    const char* name;
    bool running;
    std::vector<std::string> hidden; // apps kept out of the panel
    std::string message;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay in the same one
// as AskCase; it makes failures show the case's name.
void PrintTo(const AskCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<std::string> running = {"com.apple.mobilemail", "com.apple.MobileSMS",
                                          "com.apple.mobilesafari", "com.apple.mobiletimer"};
const std::vector<std::string> badged = {"com.apple.mobilemail", "com.apple.MobileSMS", "com.apple.mobilecal",
                                         "com.apple.AppStore"};

class AskPageTest : public ::testing::TestWithParam<AskCase> {
protected:
    SimulatedDevice device;
    LockProbe lock{device};
};

// GoogleTest needs these names to be unique within the suite and made of letters, digits or
// underscores, which binds the name given to each AskCase.
std::string askCaseName(const ::testing::TestParamInfo<AskCase>& info) {
    return info.param.name;
}

} // namespace

// The fixture's iPad has four badged apps and four in the switcher; apps kept out of the panel leave
// fewer tiles.
TEST_P(AskPageTest, TheMessageCountsTheWaitingApps) {
    const AskCase& c = GetParam();
    // The object is left open here and closed only in the run command below, so that the optional
    // keys can be appended with a leading comma.
    std::string settings = R"({"enable": true, "pass": true, "ask": true)";
    // With "badge" on, the message counts running apps; without the key it counts apps that have
    // badges.
    settings += c.running ? R"(, "badge": true)" : "";
    for (const std::string& app : c.hidden)
        settings += ", \"" + app + R"(": {"hide_perapp": true})";
    device.run("device ipad-air2\nsettings " + settings + "}\npasscode 1234\nboot\nwait 1");
    lock.openLocked();
    Ref<UIView> ask = lock.page(LockProbe::askPage);
    ASSERT_TRUE(ask);
    EXPECT_EQ(lock.message(LockProbe::askPage), c.message);
    CGFloat tileHeight = lock.global<CGFloat>("gheight");
    EXPECT_EQ(lock.part(LockProbe::askPage, -1)->frame().size.height, tileHeight)
        << "as high as the container";
    // The panel has to follow this page's height, not that of the keypad, which is already present
    // behind it.
    EXPECT_EQ(ask->frame().size.height, 10 + tileHeight + 45);
    EXPECT_EQ(lock.panel()->frame().size.height, ask->frame().size.height);
    EXPECT_EQ(lock.page(LockProbe::keypadPage)->alpha(), 0) << "the keypad waits unseen behind it";
    EXPECT_EQ(lock.title(LockProbe::askPage, -2), "Unlock");
}

// Hiding apps leaves 4, 1 and 0 of the running ones and 3, 1 and 0 of the badged ones, so the
// plural, the singular and the "No apps" wording each come up under both settings.
INSTANTIATE_TEST_SUITE_P(
    Counts, AskPageTest,
    ::testing::Values(AskCase{"FourRunning", true, {}, "4 apps are running."},
                      AskCase{
                          "OneRunning", true, {running[0], running[1], running[2]}, "One app is running."},
                      AskCase{"NoneRunning", true, running, "No apps are running."},
                      AskCase{"ThreeBadged", false, {badged[0]}, "3 apps have badges."},
                      AskCase{"OneBadged", false, {badged[0], badged[1], badged[2]}, "One app has a badge."},
                      AskCase{"NoneBadged", false, badged, "No apps have badges."}),
    askCaseName);
