/*
 * Exercises the listener that the extension registers with Activator: what it tells about itself
 * and how an event toggles the panel. The fixture boots a simulated device with the given
 * settings, sends events as script lines, and reads the outcome from `isShow`, the panel probe and
 * the log. An event opens a closed panel and closes an open one; the cases vary the moment, such
 * as during a closing, on the lock screen or inside an app, and the conditions under which nothing
 * may open.
 */
#include "host/activator/LAActivator.h"
#include "host/uikit/UIImage.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

const std::string listenerName = "app.trivela.panel";

class ActivatorListenerTest : public ::testing::Test {
protected:
    // The settings are written before the boot, so the extension starts with them.
    void boot(const std::string& settings = R"({"enable": true})") {
        device.run("settings " + settings + "\nboot\nwait 1");
    }
    id listener() { return LASharedActivator()->listenerForName(listenerName); }
    bool isShow() { return panel.global<bool>("isShow"); }

    // Declared before the probe, which is built from it: members are initialized in the order of
    // their declaration.
    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(ActivatorListenerTest, IsRegisteredAtLaunchAndDescribesItself) {
    device.run("lang it");
    boot();
    id activator = LASharedActivator();
    ASSERT_TRUE(listener());
    Ref<UIImage> icon = cast<UIImage>(send<id>(
        listener(), "activator:requiresIconForListenerName:scale:", activator, listenerName, CGFloat(1)));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), CGSizeMake(29, 29));
    Ref<UIImage> small =
        cast<UIImage>(send<id>(listener(), "activator:requiresSmallIconForListenerName:scale:", activator,
                               listenerName, CGFloat(3)));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), icon->size()) << "the same image whatever the scale";
    using Text = std::optional<std::string>;
    // A nil string arrives as `nullopt`, so the listener names no group of its own.
    EXPECT_EQ(
        send<Text>(listener(), "activator:requiresLocalizedGroupForListenerName:", activator, listenerName),
        std::nullopt);
    // The title is expected to be the same with Italian chosen, while the description only has to
    // differ from its key.
    EXPECT_EQ(
        send<Text>(listener(), "activator:requiresLocalizedTitleForListenerName:", activator, listenerName),
        "Trivela");
    Text description = send<Text>(
        listener(), "activator:requiresLocalizedDescriptionForListenerName:", activator, listenerName);
    ASSERT_TRUE(description);
    EXPECT_FALSE(description->empty());
    EXPECT_NE(*description, "activator_desc") << "the description is translated";
    EXPECT_THAT(send<std::vector<std::string>>(
                    listener(), "activator:requiresCompatibleEventModesForListenerWithName:", activator,
                    listenerName),
                ElementsAre("springboard", "lockscreen", "application"));
}

TEST_F(ActivatorListenerTest, TwoEventsOpenThenCloseThePanel) {
    boot();
    device.run("activator\nwait 1");
    EXPECT_TRUE(isShow());
    device.run("activator\nwait 1");
    EXPECT_FALSE(isShow());
    EXPECT_FALSE(panel.panel()) << "the closing ran to its end";
}

// The closing's completion finds itself superseded and leaves the new panel alone.
TEST_F(ActivatorListenerTest, AnEventDuringAClosingOpensANewPanelThatSurvivesTheOldCompletion) {
    boot();
    // The first event opens and the second starts the closing. The third comes 0.1 seconds later,
    // before that closing has ended, and the last second gives the old completion time to run.
    device.run("activator\nwait 1\nactivator\nwait 0.1\nactivator\nwait 1");
    EXPECT_TRUE(isShow());
    EXPECT_TRUE(panel.overlay()->isUserInteractionEnabled());
    ASSERT_TRUE(panel.panel());
    EXPECT_FALSE(panel.tiles().empty());
}

TEST_F(ActivatorListenerTest, OpensOnTheLockScreenAndInsideAnApp) {
    boot();
    device.run("display off\ndisplay on\nactivator\nwait 1");
    EXPECT_TRUE(isShow()) << "on the lock screen";
    // The first event here closes the panel left open on the lock screen, so the one inside the
    // app is again an opening.
    device.run("activator\nwait 1\nunlock\nlaunch com.apple.mobilecal\nwait 1\nactivator\nwait 1");
    EXPECT_TRUE(isShow()) << "inside an app";
}

// Switched off a moment ago, before the poll has hidden the status item: the listener leaves the test of
// `enable` to the opening, which does nothing.
TEST_F(ActivatorListenerTest, SwitchedOffNothingOpensAndNothingIsLogged) {
    boot();
    device.run("settings {\"enable\": false}\nactivator\nwait 1");
    EXPECT_FALSE(isShow());
    nlohmann::json lines = device.dump("log");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const nlohmann::json& line) {
                                // The load line is written even though nothing opens, so it is
                                // left out of the count. Another line with the prefix would fail
                                // the test.
                                return line.get<std::string>() != "<Trivela> Loaded!" &&
                                       line.get<std::string>().starts_with("<Trivela>");
                            }),
              0);
}

TEST_F(ActivatorListenerTest, WithoutTheStatusItemTheEventOnlyLogsItsError) {
    // `hide` keeps the status item away although `enable` is on, so the opening fails and says so
    // once in the log.
    boot(R"({"enable": true, "hide": true})");
    device.run("activator\nwait 1");
    EXPECT_FALSE(isShow());
    EXPECT_EQ(device.logCount("<Trivela> Error while showing UI!"), 1);
}

TEST(ActivatorOnAPhone, TheGestureGoesNowhere) {
    SimulatedDevice device;
    // Status 0 shows that the script ran through: an event that finds no listener is not a
    // scenario error.
    EXPECT_EQ(device.status("device iphone5s\nsettings {\"enable\": true}\nboot\nactivator\nwait 1"), 0);
    EXPECT_FALSE(LASharedActivator()->listenerForName(listenerName))
        << "the system does not start on a phone";
    for (const auto& line : device.dump("log"))
        EXPECT_FALSE(line.get<std::string>().starts_with("<Trivela>")) << line;
}
