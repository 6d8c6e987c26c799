/*
 * Checks when a badge change shows or hides the extension's status bar item, as read from the
 * status bar dump. The fixture boots with nothing badged and by default turns on `hide_t`
 * afterwards, so the item starts hidden and a badge is what brings it up. Where badges must leave
 * the item alone, the tests send badge lines all the same and expect no change.
 */
#include "tests/tweak/badges/HomeScreenProbe.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Apps of their own, none badged at launch.
json twoQuietAppsFixture() {
    return {{"device", "ipad-air2"},
            {"apps", {{{"bundle", "org.example.x"}}, {{"bundle", "org.example.y"}}}}};
}

class StatusItemRefreshTest : public ::testing::Test {
protected:
    // Launch shows the item from `enable` alone; the poll applies `hide_t` when it changes.
    void boot(const std::string& settings, bool hideWithoutBadges = true) {
        device.simulator().setFixture(twoQuietAppsFixture());
        device.run("settings " + settings + "\nboot\nwait 0.1");
        // The second of waiting gives the poll time to see the change; until then the item still
        // shows from the launch.
        if (hideWithoutBadges)
            device.run(R"(settings {"hide_t": true}
wait 1)");
    }
    bool visible() {
        json statusBar = device.dump("statusbar");
        for (const json& item : statusBar["items"]) {
            if (item["identifier"] == "app.trivela.statusitem")
                return item["visible"].get<bool>();
        }
        // A missing item has to fail the test here, since the false returned below would pass for
        // a hidden one.
        ADD_FAILURE() << "no status item";
        return false;
    }
    void setDisplayOff(bool off) { device.setExtension({{"locked", off}}); }

    SimulatedDevice device;
};

} // namespace

TEST_F(StatusItemRefreshTest, WithHideWithoutBadgesTheItemShowsExactlyWhileAnAppIsBadged) {
    boot(R"({"enable": true})");
    EXPECT_FALSE(visible());
    device.run("badge org.example.x 1");
    EXPECT_TRUE(visible()) << "at the badge change, not at the next poll";
    // y gets its badge before x loses its own, so one app is badged throughout.
    device.run("badge org.example.y 2\nbadge org.example.x 0");
    EXPECT_TRUE(visible());
    device.run("badge org.example.y 0");
    EXPECT_FALSE(visible());
}

TEST_F(StatusItemRefreshTest, AnAppHiddenByItsOwnSettingsDoesNotCount) {
    boot(R"({"enable": true, "org.example.x": {"hide_perapp": true}})");
    device.run("badge org.example.x 1");
    EXPECT_FALSE(visible());
}

TEST_F(StatusItemRefreshTest, NothingIsTouchedWhileTheDisplayIsOff) {
    boot(R"({"enable": true})");
    setDisplayOff(true);
    // This badge comes while the flag is set and does not show the item; the badge of y, after the
    // flag is cleared, does.
    device.run("badge org.example.x 1");
    EXPECT_FALSE(visible());
    setDisplayOff(false);
    device.run("badge org.example.y 1");
    EXPECT_TRUE(visible());
}

// Each of these would otherwise follow the badges. Launch applies the visibility rule once, and the poll
// sees no change of `enable`, `hide` or `hide_t` afterwards.
TEST(StatusItemRefresh, NothingIsTouchedInRunningAppsModeWhileHiddenForGoodOrSwitchedOff) {
    struct Case {
        const char* settings;
        bool visible;
    };
    // One case for each state in the test's name, in that order; the last has no `enable`.
    const Case cases[] = {
        {R"({"enable": true, "hide_t": true, "badge": true})", false},
        {R"({"enable": true, "hide_t": true, "hide": true})", false},
        {R"({"hide_t": true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SimulatedDevice device;
        device.simulator().setFixture(twoQuietAppsFixture());
        device.run(std::string("settings ") + c.settings + "\nboot\nwait 0.1");
        auto visible = [&] {
            json statusBar = device.dump("statusbar");
            for (const json& item : statusBar["items"]) {
                if (item["identifier"] == "app.trivela.statusitem")
                    return item["visible"].get<bool>();
            }
            // Answers the opposite of the expected value, so a missing item fails the check
            // instead of passing as hidden.
            return !c.visible;
        };
        EXPECT_EQ(visible(), c.visible);
        device.run("badge org.example.x 1");
        EXPECT_EQ(visible(), c.visible);
        device.run("badge org.example.x 0");
        EXPECT_EQ(visible(), c.visible);
    }
}

TEST_F(StatusItemRefreshTest, WithoutHideWithoutBadgesTheBadgesLeaveTheItemAlone) {
    // False leaves `hide_t` unset, so the item goes on showing as it did at launch.
    boot(R"({"enable": true})", false);
    EXPECT_TRUE(visible());
    device.run("badge org.example.x 1\nbadge org.example.x 0");
    EXPECT_TRUE(visible());
}

TEST_F(StatusItemRefreshTest, BadgesThatCameOrWentWhileTheDisplayWasOffShowAtItsWaking) {
    boot(R"({"enable": true})");
    // Runs a whole display cycle, unlike `setDisplayOff`, which sets just the flag: the badge
    // comes during the sleep, and the item is read shortly after the waking.
    device.run("display off\nbadge org.example.x 1\ndisplay on\nwait 0.1");
    EXPECT_TRUE(visible()) << "a badge that arrived while the iPad slept";
    device.run("display off\nbadge org.example.x 0\ndisplay on\nwait 0.1");
    EXPECT_FALSE(visible()) << "a badge cleared while the iPad slept";
}
