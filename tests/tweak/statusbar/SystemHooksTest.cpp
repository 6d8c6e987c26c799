/*
 * Plays system events against the panel and checks who acts on them: a menu press is kept from
 * SpringBoard while the panel is open, whereas a banner closes the panel and still appears. Later
 * tests follow the display and the unlock, which decide whether a picked app opens, whether the
 * next opening asks for a passcode and whether the glow runs. The tests boot first, open the panel
 * by the status item or a double press, and then compare the extension's own variables with the
 * dumped state of SpringBoard and the apps.
 */
#include "tests/tweak/panel/PanelOpenCloseProbe.h"
#include "tweak/ExtensionInterface.h"
#include "tweak/core/PasscodeDigest.h"

#include <algorithm>
#include <gtest/gtest.h>

// The menu button, banners, the display and the unlock, as a user meets them with the panel.

namespace {

using nlohmann::json;

using lockViews::keypadPageTag;

class SystemHooksTest : public ::testing::Test {
protected:
    // The model and settings go in ahead of the boot, so the extension starts with them. Commands
    // are separated by newlines, so the settings text must not break a command apart.
    void boot(const std::string& settings = R"({"enable": true})", const std::string& model = "ipad-air2") {
        device.run("device " + model + "\nsettings " + settings + "\nboot\nwait 1");
    }
    void open() {
        device.run("tap-item\nwait 1");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(isShow());
    }
    bool isShow() { return panel.global<bool>("isShow"); }
    // True only once the closing is over: the flag is down, the overlay takes no touches and the
    // panel's view is gone. Wait for the animation before asking.
    bool idle() { return !isShow() && !panel.overlay()->isUserInteractionEnabled() && !panel.panel(); }
    json springBoard() { return device.dump("springboard"); }
    json front() { return device.dump("apps")["front"]; }

    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(SystemHooksTest, AMenuPressClosesThePanelAndGoesNoFurther) {
    boot();
    // An app in front makes a leaked press visible, as SpringBoard would leave the app for the
    // home screen.
    device.run("launch com.apple.mobilecal\nwait 1");
    open();
    device.run("home\nwait 1");
    EXPECT_TRUE(idle());
    EXPECT_EQ(front(), "com.apple.mobilecal") << "SpringBoard did not act on the press";
    device.run("home\nwait 1");
    EXPECT_TRUE(front().is_null()) << "the next press goes home as usual";
}

TEST_F(SystemHooksTest, AMenuPressInEditModeEndsEditModeFirst) {
    boot(R"({"enable": true, "close": true})");
    open();
    // A press of one second on a tile starts edit mode.
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    ASSERT_TRUE(panel.global<bool>("isEditing"));
    for (const char* press : {"home", "home2"}) {
        SCOPED_TRACE(press);
        device.run(std::string(press) + "\nwait 1");
        EXPECT_FALSE(panel.global<bool>("isEditing"));
        EXPECT_TRUE(isShow()) << "the panel stays open";
        EXPECT_FALSE(springBoard()["switcherShowing"]);
        // Back into edit mode, so that the double press of the next round meets the same state as
        // the single one.
        panel.pressView(panel.tiles().front(), 1);
        device.run("wait 1");
    }
}

struct DoublePressCase {
    const char* name;
    const char* settings;
    bool opens;
};

// In each case exactly one of panel and switcher shows, so a single flag describes the outcome.
class DoublePress : public SystemHooksTest, public ::testing::WithParamInterface<DoublePressCase> {};

TEST_P(DoublePress, OpensThePanelInPlaceOfTheSwitcherOnlyInRunningAppsMode) {
    boot(GetParam().settings);
    device.run("home2\nwait 1");
    EXPECT_EQ(isShow(), GetParam().opens);
    EXPECT_EQ(springBoard()["switcherShowing"], !GetParam().opens);
}

// The last case leaves out "enable": running-apps mode alone does not take the double press.
INSTANTIATE_TEST_SUITE_P(Modes, DoublePress,
                         ::testing::Values(DoublePressCase{"RunningApps",
                                                           R"({"enable": true, "badge": true})", true},
                                           DoublePressCase{"Badges", R"({"enable": true})", false},
                                           DoublePressCase{"Disabled", R"({"badge": true})", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemHooksTest, ADoublePressWhileThePanelIsOpenOrClosingOnlyClosesIt) {
    boot(R"({"enable": true, "badge": true})");
    device.run("home2\nwait 1");
    ASSERT_TRUE(isShow());
    device.run("home2\nwait 1");
    EXPECT_TRUE(idle());
    EXPECT_FALSE(springBoard()["switcherShowing"]);

    open();
    // The first press starts the closing, and 0.1 s later the double press arrives while it is
    // still going on.
    device.run("home\nwait 0.1\nhome2\nwait 1");
    EXPECT_TRUE(idle()) << "the press during the closing is taken and opens nothing";
    EXPECT_FALSE(springBoard()["switcherShowing"]);
    // The log covers the whole test: one opening by the first double press and one by open(). A
    // third would mean that a press during the closing had opened the panel again.
    EXPECT_EQ(device.logCount("<Trivela> Loading Trivela UI!"), 2);
}

TEST_F(SystemHooksTest, ADoublePressWithoutTheStatusItemLogsAndShowsTheSwitcher) {
    // With "hide" there is no status item to open the panel from, so the press must be left to the
    // switcher and not lost.
    boot(R"({"enable": true, "badge": true, "hide": true})");
    device.run("home2\nwait 1");
    EXPECT_FALSE(isShow());
    EXPECT_TRUE(springBoard()["switcherShowing"]);
    EXPECT_EQ(device.logCount("<Trivela> Error while showing UI!"), 1);
}

TEST_F(SystemHooksTest, ABannerClosesThePanelAndStillShows) {
    boot();
    open();
    device.run("banner Hello\nwait 1");
    EXPECT_TRUE(idle());
    EXPECT_EQ(springBoard()["banner"], "Hello");
}

TEST_F(SystemHooksTest, TheDisplayGoingOffClosesThePanel) {
    boot();
    open();
    device.run("display off\nwait 1");
    EXPECT_TRUE(idle());
    EXPECT_TRUE(panel.global<bool>("locked"));
    // No unlock is sent: the display coming on is enough to clear `locked`.
    device.run("display on");
    EXPECT_FALSE(panel.global<bool>("locked"));
}

// The app picked from a tile on the lock screen opens once the device is unlocked, unless the display went
// off in between.
class PickOnTheLockScreen : public SystemHooksTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PickOnTheLockScreen, OpensThePickedAppAfterTheUnlockUnlessTheDisplayWentOff) {
    bool darkInBetween = GetParam();
    boot();
    device.run("display off\ndisplay on\ntap-item\nwait 1");
    ASSERT_TRUE(isShow()) << "the panel opens on the lock screen";
    Ref<UIView> tile = panel.tile("com.apple.MobileSMS");
    ASSERT_TRUE(tile);
    panel.tapView(tile);
    device.run("wait 1");
    // The tap only records the app's bundle; the unlock below is what opens it.
    EXPECT_EQ(panel.global<std::string>("openThisApp"), "com.apple.MobileSMS");
    // The display going off drops the recorded pick, so the same unlock then opens nothing.
    if (darkInBetween)
        device.run("display off\ndisplay on");
    device.run("unlock\nwait 1");
    if (darkInBetween)
        EXPECT_TRUE(front().is_null());
    else
        EXPECT_EQ(front(), "com.apple.MobileSMS");
    // Empty either way, so a later unlock cannot open the app a second time.
    EXPECT_EQ(panel.global<std::string>("openThisApp"), "");
}

INSTANTIATE_TEST_SUITE_P(Unlock, PickOnTheLockScreen, ::testing::Bool(), [](const auto& info) {
    return info.param ? "DisplayOffInBetween" : "StraightUnlock";
});

// With "everyoff" the opening after each time the display went off is locked; the one before is not.
TEST_F(SystemHooksTest, EveryOffLocksTheNextOpeningAfterTheDisplayWentOff) {
    // The settings hold the digest of the passcode, not its digits, hence a json object built here
    // in place of a literal.
    json settings = {
        {"enable", true}, {"pass", true}, {"where", "everyoff"}, {"password", passcodeDigest("1234")}};
    // dump() without an indent writes one line, which keeps the settings a single command.
    boot(settings.dump());
    EXPECT_TRUE(panel.global<bool>("needPasscode")) << "a boot counts as a display-off";
    device.setExtension({{"needPasscode", false}}); // as after an unlock
    open();
    EXPECT_EQ(panel.tileArea()->alpha(), 1) << "an opening after an unlock is not locked";
    EXPECT_FALSE(PanelOpenCloseProbe::child(panel.container(), keypadPageTag));
    // The panel is closed before the display goes off, so the lock asked for below belongs to a
    // new opening.
    device.run("home\nwait 1\ndisplay off");
    EXPECT_TRUE(panel.global<bool>("needPasscode"));
    // Unlocking the device does not lift the panel's own lock: the opening that follows still asks
    // for the passcode.
    device.run("unlock\nwait 1");
    open();
    EXPECT_EQ(panel.tileArea()->alpha(), 0) << "the tiles stay behind the lock";
    EXPECT_TRUE(PanelOpenCloseProbe::child(panel.container(), keypadPageTag))
        << "the keypad asks for the passcode";
}

TEST_F(SystemHooksTest, OtherLockModesAreNotChangedByTheDisplay) {
    json settings = {
        {"enable", true}, {"pass", true}, {"where", "lockscreen"}, {"password", passcodeDigest("1234")}};
    boot(settings.dump());
    // Cleared by hand so that a display-off which set it would show.
    device.setExtension({{"needPasscode", false}});
    device.run("display off");
    EXPECT_FALSE(panel.global<bool>("needPasscode"));
}

// While the display is off the status item holds still: the poll waits, badges change the badge list only,
// and the glow is stopped until the display is on again. Both forms of the display-on call count.
class InTheDark : public SystemHooksTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InTheDark, TheStatusItemHoldsStillAndTheGlowStops) {
    boot(R"({"enable": true, "glow": true, "tint": "blue"})", GetParam());
    // Counts starts over the whole log, so each expected number includes the earlier ones.
    auto pulsing = [&] { return device.logCount("<Trivela> Pulsing!"); };
    device.run("badge com.apple.mobilecal 3");
    ASSERT_EQ(pulsing(), 1);
    device.run("display off");
    EXPECT_FALSE(panel.global<bool>("needToPulse"));
    Ref<UIView> item = panel.statusItemView();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->alpha(), 1);
    EXPECT_EQ(item->layer()->shadowOpacity(), 0);

    // Three seconds span several rounds of the poll, so a late reaction to the badge would show
    // too.
    device.run("badge com.apple.Maps 5\nwait 3");
    EXPECT_EQ(pulsing(), 1) << "a badge in the dark starts no glow";
    // The latest badged app goes to the front of the list, ahead of the calendar badged before it.
    EXPECT_EQ(panel.global<std::vector<std::string>>("datas").front(), "com.apple.Maps")
        << "the badge list still follows";
    device.run("display on");
    // One start from the first badge and one from the display coming on; the badge in between
    // added none.
    EXPECT_EQ(pulsing(), 2) << "the glow starts again while apps are badged";

    // The change arrives in the dark and has to be kept: the item outlives three seconds here and
    // goes only after the display is on.
    device.run("display off\nsettings {\"enable\": false}\nwait 3");
    EXPECT_TRUE(panel.statusItemView()) << "the poll waits for the display";
    device.run("display on\nwait 1");
    EXPECT_FALSE(panel.statusItemView()) << "the poll applies what changed within a second";
}

INSTANTIATE_TEST_SUITE_P(Systems, InTheDark, ::testing::Values("ipad-air2", "ipad2-ios7"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });
