/*
 * Types on the panel's keypad through a probe and checks what the digits lead to: unlocking,
 * refusal, deletion or closing. Time matters throughout, because the device moves on only by the
 * waits in its scripts and the code is checked a moment after the fourth key, not at the tap
 * itself. Each test therefore chooses its waits to look before, during or after that moment. The
 * fixture has already booted the device to the locked keypad when a test body starts.
 */
#include "tests/tweak/lock/LockProbe.h"

#include <gtest/gtest.h>

namespace {

constexpr SystemSoundID click = 1104;

// On a device with Touch ID and on one without, the keypad in front.
class KeypadTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { lock.bootLocked(GetParam()); }

    // Has to be declared before the probe, which is constructed from it; members are initialised
    // in the order of their declaration.
    SimulatedDevice device;
    LockProbe lock{device};
};

// Turns "ipad-air2" into "ipad_air2", as GoogleTest allows no hyphen in a test name.
std::string deviceName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

} // namespace

TEST_P(KeypadTest, TheRightDigitsUnlockOnceTheFourthRingHasFilled) {
    ASSERT_TRUE(lock.page(LockProbe::keypadPage));
    EXPECT_EQ(lock.tileArea()->alpha(), 0);
    lock.type("123");
    EXPECT_EQ(lock.filledDots(), 3);
    lock.tapView(lock.key(4));
    // After 0.1 s the ring is still filling and the panel is locked; 0.2 s later, 0.3 s after the
    // tap, the check has run.
    device.run("wait 0.1");
    EXPECT_FALSE(lock.unlocked()) << "the check waits for the fourth dot's fill";
    device.run("wait 0.2");
    EXPECT_TRUE(lock.unlocked());
    EXPECT_EQ(LockProbe::soundCount(click), 4);
    device.run("wait 1");
    EXPECT_EQ(lock.tileArea()->alpha(), 1);
    EXPECT_FALSE(lock.page(LockProbe::keypadPage));
    EXPECT_FALSE(lock.page(LockProbe::touchIDPage));
    EXPECT_EQ(lock.panel()->frame().size.height, lock.global<CGFloat>("gheight"));
    EXPECT_FALSE(lock.global<bool>("needPasscode"));
}

// The 9 is tapped with no wait after the 4, so it arrives before the check. The four digits
// already entered still decide.
TEST_P(KeypadTest, AFifthTapBeforeTheCheckChangesNothing) {
    lock.type("123");
    lock.tapView(lock.key(4));
    lock.tapView(lock.key(9));
    device.run("wait 1");
    EXPECT_TRUE(lock.unlocked()) << "the fifth digit neither spoils nor delays the check";
    EXPECT_EQ(LockProbe::soundCount(click), 5) << "it still clicks";
}

TEST_P(KeypadTest, AWrongCodeVibratesAsksAgainEmptiesTheRingsAndShakesThem) {
    std::vector<CGFloat> xs;
    // The resting places are taken before any typing, as the shake is measured against them. Dots
    // count from 1 and the vector from 0, hence the i - 1 further down.
    for (int i = 1; i <= 4; ++i)
        xs.push_back(lock.dot(i)->frame().origin.x);
    lock.type("1235", 0.1);
    device.run("wait 0.15");
    ASSERT_EQ(LockProbe::soundCount(vibration), 1);
    EXPECT_FALSE(lock.unlocked());
    EXPECT_EQ(lock.message(LockProbe::keypadPage), "Wrong passcode. Try again.");
    EXPECT_EQ(lock.filledDots(), 0);
    EXPECT_EQ(lock.title(LockProbe::keypadPage, -2), "Cancel");

    // The swings, each 0.1 s: the first dot's x after each one, relative to where it started.
    std::vector<CGFloat> swings;
    // Each position is read before the wait, so the first sample belongs to the first swing.
    // Offsets are from the resting place, not from the previous swing: a dot resting at 100 goes
    // to 50, 140, 70, 120, 90 and back to 100.
    for (int swing = 0; swing < 6; ++swing) {
        swings.push_back(lock.dot(1)->frame().origin.x - xs[0]);
        device.run("wait 0.1");
    }
    EXPECT_EQ(swings, (std::vector<CGFloat>{-50, 40, -30, 20, -10, 0}));
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(lock.dot(i)->frame().origin.x, xs[i - 1]) << "dot " << i << " ends where it began";
    EXPECT_EQ(lock.dot(1)->backgroundColor()->alpha(), 0);

    lock.type("1234");
    device.run("wait 1");
    EXPECT_TRUE(lock.unlocked()) << "no limit on attempts";
}

TEST_P(KeypadTest, DeleteTakesBackTheLastDigitAndCancelWithNothingTypedCloses) {
    EXPECT_EQ(lock.title(LockProbe::keypadPage, -2), "Cancel");
    lock.type("123");
    EXPECT_EQ(lock.title(LockProbe::keypadPage, -2), "Delete");
    lock.tapPart(LockProbe::keypadPage, -2);
    device.run("wait 0.3");
    EXPECT_EQ(lock.filledDots(), 2);
    EXPECT_TRUE(lock.dot(3)->layer()->name().empty());
    EXPECT_EQ(lock.title(LockProbe::keypadPage, -2), "Delete");
    // Two taps with no wait between them take back two digits, so a deletion does not have to
    // finish its animation before the next one counts.
    lock.tapPart(LockProbe::keypadPage, -2);
    lock.tapPart(LockProbe::keypadPage, -2);
    device.run("wait 0.3");
    EXPECT_EQ(lock.filledDots(), 0);
    EXPECT_EQ(lock.title(LockProbe::keypadPage, -2), "Cancel");

    // Typing 98 and deleting it leaves nothing behind: had a digit or a filled dot stayed, the
    // four typed next would not be judged as 1234.
    lock.type("98");
    lock.tapPart(LockProbe::keypadPage, -2);
    lock.tapPart(LockProbe::keypadPage, -2);
    lock.type("1234");
    device.run("wait 1");
    EXPECT_TRUE(lock.unlocked()) << "digits typed after deleting take the freed dots";

    // Tapping the status item closes the unlocked panel; the next opening must ask for the
    // passcode although the last one was answered.
    lock.tapView(lock.statusItemView());
    device.run("wait 1");
    lock.openLocked();
    ASSERT_TRUE(lock.page(LockProbe::keypadPage)) << "each opening is locked again";
    lock.tapPart(LockProbe::keypadPage, -2);
    device.run("wait 1");
    EXPECT_EQ(lock.windowTags(), (std::vector<NSInteger>{21, -1})) << "cancel with nothing typed closes";
    EXPECT_TRUE(lock.global<bool>("needPasscode"));
}

// Also covers the parameterised test below it, because GoogleTest combines tests and values only
// when the program starts.
INSTANTIATE_TEST_SUITE_P(Devices, KeypadTest, ::testing::Values("ipad-air2", "ipad-air"), deviceName);

// The digits are judged once the fourth dot has filled; a panel closed before then is not unlocked by them.
TEST_P(KeypadTest, APanelClosedBeforeTheFourthDotFilledStaysLocked) {
    lock.type("123");
    lock.tapView(lock.key(4));
    // Closes the panel straight after the fourth digit, while the check is still pending; the full
    // second that follows is long enough for a check that was not dropped to unlock.
    lock.tapView(lock.statusItemView());
    device.run("wait 1");
    EXPECT_FALSE(lock.unlocked());
    EXPECT_TRUE(lock.global<bool>("needPasscode"));
    lock.openLocked();
    EXPECT_TRUE(lock.page(LockProbe::keypadPage)) << "the next opening asks again";
}
