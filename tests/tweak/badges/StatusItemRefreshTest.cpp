#include "tests/tweak/badges/HomeScreenProbe.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Apps of their own, none badged at launch.
json quietFixture() {
    return {{"device", "ipad-air2"},
            {"apps", {{{"bundle", "org.example.x"}}, {{"bundle", "org.example.y"}}}}};
}

class StatusItemRefreshTest : public ::testing::Test {
protected:
    void boot(const std::string& settings) {
        device.simulator().setFixture(quietFixture());
        device.run("settings " + settings + "\nboot\nwait 0.1");
    }
    bool visible() {
        for (const json& item : device.dump("statusbar")["items"]) {
            if (item["identifier"] == "app.trivela.statusitem")
                return item["visible"].get<bool>();
        }
        ADD_FAILURE() << "no status item";
        return false;
    }
    bool& displayOff() { return *static_cast<bool*>(device.simulator().extensionSymbol("locked")); }

    SimulatedDevice device;
};

} // namespace

TEST_F(StatusItemRefreshTest, WithHideWithoutBadgesTheItemShowsExactlyWhileAnAppIsBadged) {
    boot(R"({"enable": true, "hide_t": true})");
    EXPECT_FALSE(visible());
    device.run("badge org.example.x 1");
    EXPECT_TRUE(visible()) << "at the badge change, not at the next poll";
    device.run("badge org.example.y 2\nbadge org.example.x 0");
    EXPECT_TRUE(visible());
    device.run("badge org.example.y 0");
    EXPECT_FALSE(visible());
}

TEST_F(StatusItemRefreshTest, AnAppHiddenByItsOwnSettingsDoesNotCount) {
    boot(R"({"enable": true, "hide_t": true, "org.example.x": {"hide_perapp": true}})");
    device.run("badge org.example.x 1");
    EXPECT_FALSE(visible());
}

TEST_F(StatusItemRefreshTest, NothingIsTouchedWhileTheDisplayIsOff) {
    boot(R"({"enable": true, "hide_t": true})");
    displayOff() = true;
    device.run("badge org.example.x 1");
    EXPECT_FALSE(visible());
    displayOff() = false;
    device.run("badge org.example.y 1");
    EXPECT_TRUE(visible());
}

// Each of these would otherwise follow the badges: the item is shown at launch in running-apps mode, and
// hidden while hidden for good or switched off.
TEST(StatusItemRefresh, NothingIsTouchedInRunningAppsModeWhileHiddenForGoodOrSwitchedOff) {
    struct Case {
        const char* settings;
        bool visible;
    };
    const Case cases[] = {
        {R"({"enable": true, "hide_t": true, "badge": true})", true},
        {R"({"enable": true, "hide_t": true, "hide": true})", false},
        {R"({"hide_t": true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        SimulatedDevice device;
        device.simulator().setFixture(quietFixture());
        device.run(std::string("settings ") + c.settings + "\nboot\nwait 0.1");
        auto visible = [&] {
            for (const json& item : device.dump("statusbar")["items"]) {
                if (item["identifier"] == "app.trivela.statusitem")
                    return item["visible"].get<bool>();
            }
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
    boot(R"({"enable": true})");
    EXPECT_TRUE(visible());
    device.run("badge org.example.x 1\nbadge org.example.x 0");
    EXPECT_TRUE(visible());
}
