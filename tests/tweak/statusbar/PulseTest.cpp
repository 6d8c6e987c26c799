/*
 * Follows the glow of the status item from the badge that starts it to the events that end it: a
 * change of mode, removePulse, the display going off, the last badge cleared. Commands steer the
 * device, and the alpha and shadow are read from a dump of the status bar. A dump is a snapshot,
 * so it is taken again after each wait. The pulse moves in steps of 0.07 s, and the waits and
 * expected alphas are worked out from that.
 */
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TestNames.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class PulseTest : public ::testing::Test {
protected:
    // No app is badged yet, so a test begins without a glow and its first badge starts one.
    void SetUp() override {
        device.run(R"(settings {"enable": true, "glow": true, "tint": "blue"}
boot
wait 1)");
    }

    // The status item's view, as the status bar shows it.
    json itemView() {
        json statusBar = device.dump("statusbar");
        json found;
        // A std::function, since a lambda cannot call itself by name. With no match the result
        // stays null; with several, the last one visited wins.
        std::function<void(const json&)> walk = [&](const json& view) {
            // The key is tested first: reading a missing key of a const json object is undefined.
            if (view.contains("item") &&
                view["item"]["indicatorName"].get<std::string>().starts_with("Trivela"))
                found = view;
            for (const json& subview : view["subviews"])
                walk(subview);
        };
        walk(statusBar["window"]);
        return found;
    }

    long pulsingLines() { return device.logCount("<Trivela> Pulsing!"); }

    SimulatedDevice device;
};

} // namespace

TEST_F(PulseTest, ABadgeStartsOneGlowInTheTintThatFadesOutAndIn) {
    device.run("badge com.apple.mobilecal 3\nbadge com.apple.MobileSMS 4");
    EXPECT_EQ(pulsingLines(), 1) << "a running pulse is not started again";
    json view = itemView();
    ASSERT_FALSE(view.is_null());
    EXPECT_EQ(view["layer"]["shadowOpacity"], 1);
    EXPECT_EQ(view["layer"]["shadowRadius"], 13);
    EXPECT_EQ(view["layer"]["shadowColor"], json({0, 0, 1, 1}));

    device.run("wait 0.35");
    double faded = itemView()["alpha"];
    // The expected fall is four steps of 0.05, to 0.8. The tolerance is well under one step, so a
    // step too many, as from a second timer, fails.
    EXPECT_NEAR(faded, 1 - 4 * 0.05, 0.011) << "two reversals at 1, then 0.05 every 0.07 s";
    // These 1.4 s hold twenty steps: about fourteen go down from 0.8 to 0.1 and the rest climb to
    // roughly 0.4, still below the first reading.
    device.run("wait 1.4");
    EXPECT_LT(itemView()["alpha"].get<double>(), faded);
    device.run("wait 1.4");
    EXPECT_GT(itemView()["alpha"].get<double>(), 0.1) << "it turns back at 0.1";
}

TEST_F(PulseTest, RunningAppsModeEndsTheGlowAndRestoresTheItem) {
    device.run("badge com.apple.mobilecal 3\nwait 0.5");
    // Makes sure the fade is under way; otherwise an alpha of 1 later would prove nothing.
    ASSERT_LT(itemView()["alpha"].get<double>(), 1);
    device.run(R"(settings {"badge": true}
wait 1)");
    json view = itemView();
    EXPECT_EQ(view["alpha"], 1);
    EXPECT_EQ(view["layer"]["shadowOpacity"], 0);
    device.run("wait 1");
    EXPECT_EQ(itemView()["alpha"], 1) << "the timer made its last tick without touching the view";
}

TEST_F(PulseTest, HiddenForGoodNeverGlows) {
    device.run(R"(settings {"hide": true}
badge com.apple.mobilecal 3)");
    EXPECT_EQ(pulsingLines(), 0);
}

namespace {

// Counts the steps of the pulse: a hook on the added method, installed after the extension added it.
int pulseSteps = 0;
void (*previousPulse)(id, SEL, id) = nullptr;
// Has to pass the call on, or the glow would stand still while its steps are counted.
void countedPulse(id self, SEL selector, id timer) {
    ++pulseSteps;
    previousPulse(self, selector, timer);
}

} // namespace

TEST_F(PulseTest, OneTimerRunsHowEverOftenItStartsAndEndsWithThePulse) {
    MSHookMessageEx(objc_getClass("SpringBoard"), "pulse:", &countedPulse, &previousPulse);
    id springBoard = UIApplication::sharedApplication();
    device.run("badge com.apple.mobilecal 3");
    send<void>(springBoard, "makePulse:", id(UIColor::redColor()));
    // Reset after both starts, so only steps from here on count.
    pulseSteps = 0;
    // Ten steps take 0.70 s, and the extra 0.01 s lets the tenth run. Two timers would give
    // twenty.
    device.run("wait 0.71");
    EXPECT_EQ(pulseSteps, 10) << "one step every 0.07 s, from one timer";

    send<void>(springBoard, "removePulse");
    pulseSteps = 0;
    device.run("wait 1");
    EXPECT_EQ(pulseSteps, 0) << "the timer ends with the pulse, not at its next step";
    EXPECT_EQ(itemView()["alpha"], 1);
}

TEST_F(PulseTest, ANewStatusItemViewGetsTheGlowBackAtTheNextStep) {
    device.run("badge com.apple.mobilecal 3\nwait 0.5");
    Ref<UIStatusBarWindow> statusBarWindow =
        cast<UIStatusBarWindow>(send<id>(UIApplication::sharedApplication(), "statusBarWindow"));
    statusBarWindow->statusBar()->rebuildItemViews();
    EXPECT_EQ(itemView()["layer"]["shadowOpacity"], 0) << "a view made afresh has no glow";
    // Seven steps fit in the 0.5 s before; the eighth is due at 0.56 s, within this wait.
    device.run("wait 0.07");
    json view = itemView();
    EXPECT_EQ(view["layer"]["shadowOpacity"], 1);
    EXPECT_EQ(view["layer"]["shadowColor"], json({0, 0, 1, 1})) << "in the tint";
}

TEST_F(PulseTest, TheGlowTurnsBackAtATenthAndAtFullAlpha) {
    device.run("badge com.apple.mobilecal 3");
    double lowest = 1, highest = 0;
    // Forty steps cover a full swing: 0.9 in steps of 0.05 is eighteen down and eighteen up, with
    // some left for the turns.
    for (int tick = 0; tick < 40; ++tick) {
        device.run("wait 0.07");
        double alpha = itemView()["alpha"];
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_NEAR(lowest, 0.1, 0.011);
    EXPECT_EQ(highest, 1);
}

TEST_F(PulseTest, AGlowStoppedAndStartedInOneInstantRunsOneTimerAtItsPace) {
    device.run("badge com.apple.mobilecal 3\nwait 0.5");
    for (int i = 0; i < 3; ++i)
        device.run("display off\ndisplay on");
    // One start from the badge and one from each of the three display-ons.
    EXPECT_EQ(pulsingLines(), 4);
    device.run("wait 0.35");
    EXPECT_NEAR(itemView()["alpha"].get<double>(), 1 - 4 * 0.05, 0.011)
        << "two reversals at 1, then 0.05 every 0.07 s, as from a single timer";
}

namespace {

// The name labels the test; the lines are device commands, run once `glow` is off.
struct GlowOffCase {
    const char* name;
    const char* lines;
};

// Ways in which a pulse left running after `glow` was turned off comes to an end.
class GlowOffTest : public PulseTest, public ::testing::WithParamInterface<GlowOffCase> {};

} // namespace

TEST_P(GlowOffTest, StopsAPulseThatRanWhenGlowWasTurnedOff) {
    device.run(R"(badge com.apple.mobilecal 3
wait 0.5
settings {"glow": false}
wait 1)");
    device.run(GetParam().lines);
    // Long enough for seven steps, so a timer still running would have moved the alpha away from
    // 1.
    device.run("wait 0.5");
    json view = itemView();
    EXPECT_EQ(view["alpha"], 1);
    EXPECT_EQ(view["layer"]["shadowOpacity"], 0);
}

INSTANTIATE_TEST_SUITE_P(Pulse, GlowOffTest,
                         ::testing::Values(GlowOffCase{"EveryBadgeCleared", "badge com.apple.mobilecal 0"},
                                           GlowOffCase{"DisplayCycled", "display off\ndisplay on"}),
                         NamedCase());
