/*
 * Drives the passcode page with command lines and reads the outcome from two dumps: `pane` for the
 * sheet and its boxes, `settings` for the stored file. The file is seeded before passcodePage()
 * opens the page, since what is stored decides whether a gate comes up and at which stage the
 * change sheet starts. A fourth digit completes an entry without a further tap, and a null
 * `presented` shows that the sheet has closed. Passcodes are stored as digests, so the
 * expectations compare digests.
 */
#include "host/uikit/UITextField.h"
#include "tests/settings/PaneTestSupport.h"
#include "tests/support/TestNames.h"
#include "tweak/core/PasscodeDigest.h"

#include <gtest/gtest.h>

// The passcode page: its gate, the lock switch and the change sheet. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

TEST(PasscodePage, SettingAFirstPasscodeTakesTwoEntriesAndStoresItsDigest) {
    SimulatedDevice device;
    device.run("settings {\"ask\": true}\n" + passcodePage() + "settings-app tap Change Passcode");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["passcode"][1]["visible"], true);
    EXPECT_EQ(sheet["passcode"][1]["prompt"], "Enter a new passcode");
    // The letter is dropped, so 12a fills two boxes.
    device.run("settings-app type 12a");
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][1]["boxes"], "\u2022\u2022\u2013\u2013");
    // 34 completes 1234 and moves to the next stage by itself; the second 1234 matches the first
    // and closes the sheet.
    device.run("settings-app type 34\nsettings-app type 1234");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    // The whole file is compared, so `ask` must survive and no other key may appear.
    EXPECT_EQ(device.dump("settings"), json({{"ask", true}, {"password", passcodeDigest("1234")}}));
}

// With a passcode stored, stage 0 asks for it before stages 1 and 2 take the new one twice.
TEST(PasscodePage, ChangingTakesThreeEntriesAndAWrongOneClearsItsStage) {
    SimulatedDevice device;
    device.run("settings {\"password\": \"" + passcodeDigest("1111") + "\"}\n" + passcodePage() +
               "settings-app tap Change Passcode\nsettings-app type 9999");
    json sheet = device.dump("pane")["presented"];
    EXPECT_EQ(sheet["passcode"][0]["visible"], true);
    EXPECT_EQ(sheet["passcode"][0]["boxes"], "\u2013\u2013\u2013\u2013");
    // 2223 differs from 2222, so the sheet stays on stage 2. The first entry is still held, and
    // typing 2222 once more is enough.
    device.run("settings-app type 1111\nsettings-app type 2222\nsettings-app type 2223");
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][2]["visible"], true);
    device.run("settings-app type 2222");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    EXPECT_EQ(device.dump("settings")["password"], passcodeDigest("2222"));
}

// `pass` together with a stored digest raises the gate as the page is pushed; Cancel leads back to
// Configuration.
TEST(PasscodePage, TheGateGuardsALockedPageAndCancelGoesBack) {
    SimulatedDevice device;
    device.run("settings {\"pass\": true, \"password\": \"" + passcodeDigest("4321") + "\"}\n" +
               passcodePage());
    EXPECT_EQ(device.dump("pane")["presented"]["title"], "Enter Passcode");
    device.run("settings-app tap Cancel");
    json pane = device.dump("pane");
    EXPECT_EQ(pane["page"], "configurationController");
    device.run("settings-app tap Security\nsettings-app type 4321");
    pane = device.dump("pane");
    EXPECT_EQ(pane["presented"], nullptr);
    EXPECT_EQ(pane["page"], "passwordController");
    // Coming back from a page pushed above this one does not raise the gate again.
    device.run("settings-app tap Require Passcode\nsettings-app back");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
}

// The switch counts only once the passcode is right: after Cancel the row reads off and `pass` is
// not in the file at all.
TEST(PasscodePage, TheLockSwitchAsksForThePasscodeAndCancelKeepsTheFile) {
    SimulatedDevice device;
    const std::string digest = passcodeDigest("5555");
    device.run("settings {\"password\": \"" + digest + "\"}\n" + passcodePage() +
               "settings-app switch Panel Lock on");
    EXPECT_EQ(device.dump("pane")["presented"]["title"], "Enter Passcode");
    device.run("settings-app tap Cancel");
    EXPECT_EQ(row(device.dump("pane"), "Panel Lock")["value"], "off");
    EXPECT_EQ(device.dump("settings"), json({{"password", digest}}));
    device.run("settings-app switch Panel Lock on\nsettings-app type 5555");
    EXPECT_EQ(device.dump("settings")["pass"], true);
    EXPECT_EQ(row(device.dump("pane"), "Panel Lock")["value"], "on");
}

// The sheet once wrote back the whole file as it was when it opened, erasing what others wrote meanwhile.
TEST(PasscodePage, TheLockSwitchKeepsKeysWrittenWhileItsSheetWasUp) {
    SimulatedDevice device;
    const std::string digest = passcodeDigest("5555");
    // Four keys must be left: `password` from the first line, `hasTouchID` and `glow` from the
    // write under the open sheet, `pass` from the switch.
    device.run("settings {\"password\": \"" + digest + "\"}\n" + passcodePage() +
               "settings-app switch Panel Lock on\nsettings {\"hasTouchID\": \"1\", \"glow\": true}\n"
               "settings-app type 5555");
    EXPECT_EQ(device.dump("settings"),
              json({{"password", digest}, {"hasTouchID", "1"}, {"glow", true}, {"pass", true}}));
}

class TouchIDRow : public testing::TestWithParam<bool> {};

TEST_P(TouchIDRow, IsThereOnlyWithTouchID) {
    SimulatedDevice device;
    // `hasTouchID` is stored as the string "1" or "0", not as a bool.
    device.run(std::string("settings {\"hasTouchID\": \"") + (GetParam() ? "1" : "0") + "\"}\n" +
               passcodePage());
    std::vector<std::string> rows = labels(device.dump("pane"));
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "Touch ID"), GetParam() ? 1 : 0);
    EXPECT_EQ(rows.back(), "Change Passcode");
}

INSTANTIATE_TEST_SUITE_P(PasscodePage, TouchIDRow, testing::Bool(),
                         [](const auto& info) { return info.param ? "WithTouchID" : "WithoutTouchID"; });

TEST(PasscodePage, DeletingADigitTurnsItsBoxBackToADash) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app tap Change Passcode\nsettings-app type 123");
    Ref<UITextField> field = cast<UITextField>(UIResponder::currentFirstResponder());
    ASSERT_TRUE(field);
    // Deletes in the field itself instead of by a command, so the boxes have to follow the field's
    // text: 123 less its last digit is two bullets.
    field->deleteBackward();
    EXPECT_EQ(device.dump("pane")["presented"]["passcode"][1]["boxes"], "\u2022\u2022\u2013\u2013");
}

// There is no passcode to check against, so no sheet comes up and `pass` is written straight away.
TEST(PasscodePage, WithoutAPasscodeTheLockSwitchStoresAtOnce) {
    SimulatedDevice device;
    device.run(passcodePage() + "settings-app switch Panel Lock on");
    EXPECT_EQ(device.dump("pane")["presented"], nullptr);
    EXPECT_EQ(device.dump("settings")["pass"], true);
}

} // namespace

namespace {

// Ways of leaving the passcode page that the gate must not remember: the next push of the page asks again.
struct LeaveCase {
    const char* name;
    // Text that is not empty ends in a newline, since the close command is joined on directly
    // after it.
    const char* lines; // run on the passcode page with its gate up
};

class GateAfterLeavingTest : public testing::TestWithParam<LeaveCase> {};

TEST_P(GateAfterLeavingTest, AFreshPushOfThePageAlwaysAsks) {
    SimulatedDevice device;
    const std::string digest = passcodeDigest("4321");
    device.run("settings {\"pass\": true, \"password\": \"" + digest + "\"}\n" + passcodePage() +
               GetParam().lines +
               "settings-app close\nsettings-app open\nsettings-app tap Configuration\nsettings-app tap "
               "Security");
    EXPECT_EQ(device.dump("pane")["presented"]["title"], "Enter Passcode")
        << "the rows, and \"Require Passcode\", show only behind the gate";
}

// The second case passes the gate and closes the app with the chooser pushed above the page, so
// neither an unanswered nor an answered gate may carry over to the next push.
INSTANTIATE_TEST_SUITE_P(PasscodePage, GateAfterLeavingTest,
                         testing::Values(LeaveCase{"WithTheGateUnanswered", ""},
                                         LeaveCase{
                                             "FromTheWhereChooserAfterPassing",
                                             "settings-app type 4321\nsettings-app tap Require Passcode\n"}),
                         NamedCase());

} // namespace
