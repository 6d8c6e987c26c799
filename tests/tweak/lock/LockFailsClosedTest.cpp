/*
 * Boots an iPad with the panel lock on, opens the panel and tries to get past the keypad by
 * typing, changing settings or using a finger. Most checks come in pairs: what is on screen, read
 * from the probe or the overlay dump, and how many unlocks the log has recorded. Waits separate
 * the steps, since fills, page changes and the passcode check all take simulated time. The
 * fixture's helpers boot, type and count, so that a test states only its settings, its keys and
 * the outcome.
 */
#include "tests/support/TestNames.h"
#include "tests/tweak/lock/LockProbe.h"

#include <functional>
#include <gtest/gtest.h>

// Someone who holds the iPad but not its panel passcode: every way in is a touch, a finger or time, and
// the tiles stay out of sight until the right four digits are typed.
namespace {

using nlohmann::json;

class LockFailsClosedTest : public ::testing::Test {
protected:
    // The panel lock on with the passcode 4821 (unless the settings store a `password` of their own),
    // then the status item tapped.
    void bootAndOpen(const std::string& settings, const std::string& passcode = "4821") {
        // The settings come before the boot so that the launch already sees them. An empty
        // passcode leaves the passcode command out altogether, which lets a "password" inside the
        // settings stand as written.
        device.run("device ipad-air2\nsettings " + settings +
                   (passcode.empty() ? "" : "\npasscode " + passcode) + "\nboot\nwait 1\ntap-item\nwait 1");
    }
    bool keypadShown() { return bool(lock.page(LockProbe::keypadPage)); }
    // The keys ('<' the delete button) with a pause after each.
    void type(const std::string& keys, double pause) {
        for (char key : keys) {
            // The key is looked up again for every character, so a keypad that has gone away
            // midway is noticed. '7' - '0' gives 7; only digits and '<' may be passed.
            Ref<UIView> view = key == '<' ? lock.part(LockProbe::keypadPage, -2) : lock.key(key - '0');
            if (!view) {
                // Records the failure and returns from this helper only; the calling test carries
                // on to its own checks.
                ADD_FAILURE() << "no keypad to type '" << key << "' on";
                return;
            }
            lock.tapView(view);
            device.run("wait " + std::to_string(pause));
        }
    }
    long unlocks() { return device.logCount("<Trivela> Trivela UI unlocked!"); }
    // The first view of that class in the overlay's tree, as the dump shows it.
    json overlayView(const std::string& cls) {
        // Stays null until the first match, and that is also what the caller gets when no view has
        // the class. The walk visits a view before its subviews and goes on after a match, but the
        // null check keeps the first one. An overlay has to exist, because looking up a class in a
        // null dump throws.
        json found;
        std::function<void(const json&)> walk = [&](const json& view) {
            if (found.is_null() && view["class"] == cls)
                found = view;
            for (const json& subview : view["subviews"])
                walk(subview);
        };
        walk(device.dump("overlay"));
        return found;
    }

    SimulatedDevice device;
    LockProbe lock{device};
};

} // namespace

TEST_F(LockFailsClosedTest, WithPagingTheTilesAreHiddenUnderTheKeypadUntilTheUnlock) {
    bootAndOpen(R"({"enable": true, "pass": true, "where": "every", "paging": true})");
    ASSERT_TRUE(keypadShown());
    json area = overlayView("NewUIScrollView");
    ASSERT_FALSE(area.is_null());
    // Without tiles in the area, an alpha of 0 would prove nothing about hiding them.
    ASSERT_FALSE(area["subviews"].empty()) << "the tiles are built behind the lock";
    EXPECT_EQ(area["alpha"], 0) << "icons, names and badge counts would show through the keypad";
    type("4821", 0.3);
    device.run("wait 1");
    EXPECT_EQ(unlocks(), 1);
    EXPECT_EQ(overlayView("NewUIScrollView")["alpha"], 1);
}

TEST_F(LockFailsClosedTest, EveryoffLocksTheFirstOpeningAfterABoot) {
    bootAndOpen(R"({"enable": true, "pass": true, "where": "everyoff"})");
    EXPECT_TRUE(keypadShown()) << "a boot counts as a display-off";
    type("4821", 0.3);
    // The first tap on the item closes the unlocked panel and the second opens it again, with no
    // display-off in between.
    device.run("wait 1\ntap-item\nwait 1\ntap-item\nwait 1");
    EXPECT_FALSE(keypadShown()) << "one unlock opens it until the display next goes off";
}

// With `pass` on, whatever stands under `password` keeps the panel locked, unless it is missing or empty.
struct StoredPasscodeCase {
    const char* name;
    const char* password; // JSON, or nullptr for no key
    bool locked;
};

class StoredPasscodeTest : public LockFailsClosedTest,
                           public ::testing::WithParamInterface<StoredPasscodeCase> {};

// Each guess has four digits and so triggers one check: three guesses, three vibrations and no
// unlock. The first guess repeats the very digits stored in two of the cases, which must not count
// as a match.
TEST_P(StoredPasscodeTest, OnlyAMissingOrEmptyPasscodeOpensWithoutTheKeypad) {
    const StoredPasscodeCase& c = GetParam();
    json settings = {{"enable", true}, {"pass", true}, {"where", "every"}};
    if (c.password)
        settings["password"] = json::parse(c.password);
    bootAndOpen(settings.dump(), "");
    EXPECT_EQ(keypadShown(), c.locked);
    // The panel opened without a keypad, so there is nothing to type on.
    if (!c.locked)
        return;
    for (const char* guess : {"4821", "0000", "1234"})
        type(guess, 0.3);
    device.run("wait 1");
    EXPECT_EQ(unlocks(), 0) << "no digits match a value that is not a digest";
    EXPECT_EQ(LockProbe::soundCount(vibration), 3);
}

// "Empty" stores the key with an empty string while "Missing" stores no key; both open without the
// keypad. The number and the quoted digits look like a passcode, yet they lock the panel just as
// the boolean and the array do.
INSTANTIATE_TEST_SUITE_P(Password, StoredPasscodeTest,
                         ::testing::Values(StoredPasscodeCase{"Number", "4821", true},
                                           StoredPasscodeCase{"Boolean", "true", true},
                                           StoredPasscodeCase{"Array", "[\"4821\"]", true},
                                           StoredPasscodeCase{"DigitsNotADigest", "\"4821\"", true},
                                           StoredPasscodeCase{"Empty", "\"\"", false},
                                           StoredPasscodeCase{"Missing", nullptr, false}),
                         NamedCase());

TEST_F(LockFailsClosedTest, ADeleteDuringTheCheckCannotSwapTheFourthDigit) {
    bootAndOpen(R"({"enable": true, "pass": true, "where": "every"})");
    type("489", 0.3);
    // The 1 completes 4891. The delete follows 0.05 s later and the 2 another 0.05 s after that,
    // both while the fourth dot is still filling.
    type("1<2", 0.05);
    device.run("wait 1");
    EXPECT_EQ(unlocks(), 0) << "4891 was typed, whatever came before its check";
    // Exactly one vibration means one check: the keys tapped during the fill did not start a
    // second one.
    EXPECT_EQ(LockProbe::soundCount(vibration), 1);
    EXPECT_EQ(lock.filledDots(), 0) << "the wrong passcode empties the rings";
    EXPECT_TRUE(keypadShown()) << "the delete neither took a digit nor closed the panel";
}

TEST_F(LockFailsClosedTest, TheSameKeyTwiceAtATypingPaceCountsTwice) {
    bootAndOpen(R"({"enable": true, "pass": true})", "1111");
    // Taps 0.12 s apart fall within the key's flash. The passcode is four equal digits, so a
    // swallowed repeat would leave a dot empty and the panel locked.
    type("11", 0.12);
    EXPECT_EQ(lock.filledDots(), 2) << "a flashing key still takes touches";
    type("11", 0.12);
    device.run("wait 1");
    EXPECT_EQ(unlocks(), 1);
}

// The reveal and the unlock follow the pages as they were built when a setting changes under them.
class ChangedUnderTheLockTest : public LockFailsClosedTest, public ::testing::WithParamInterface<bool> {};

// Boots with one value of "ca", which builds the pages, then stores the opposite while the keypad
// is up. The unlock has to size the panel from the tile area that exists, so both heights must
// agree; the lower bound rules out two that agree because both collapsed.
TEST_P(ChangedUnderTheLockTest, CardsSwitchedWhileLockedStillUnlockToTheTilesHeight) {
    const bool cards = GetParam();
    bootAndOpen(json({{"enable", true}, {"pass", true}, {"ca", cards}}).dump());
    device.run(std::string("settings {\"ca\": ") + (cards ? "false" : "true") + "}\nwait 1");
    type("4821", 0.3);
    device.run("wait 1");
    ASSERT_EQ(unlocks(), 1);
    CGFloat height = lock.panel()->frame().size.height;
    EXPECT_GT(height, 50) << "the panel collapsed";
    EXPECT_EQ(lock.tileArea()->frame().size.height, height);
}

// Runs the switch in both directions; the name tells which layout was built, not the one stored
// afterwards.
INSTANTIATE_TEST_SUITE_P(Built, ChangedUnderTheLockTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AsCards" : "AsIcons"); });

TEST_F(LockFailsClosedTest, TouchIDTurnedOffBehindTheAskPageStillTakesTheFinger) {
    bootAndOpen(R"({"enable": true, "pass": true, "ask": true, "touchid": true})");
    // The pages were built with Touch ID on, so the page behind the ask page stays and must go on
    // accepting a finger after the setting has changed.
    device.run("settings {\"touchid\": false}\nwait 1");
    lock.tapPart(LockProbe::askPage, -2);
    device.run("wait 1");
    EXPECT_EQ(lock.panel()->frame().size.height, lock.page(LockProbe::touchIDPage)->frame().size.height)
        << "the Touch ID page was in front behind the ask page";
    device.run("finger 3\nwait 1");
    EXPECT_EQ(unlocks(), 1);
}
