/*
 * Checks that the extension picks up a changed settings file about once a second and applies it to
 * the status item. Each test writes settings on a simulated device, lets time pass, and reads the
 * item's visibility and image from the status bar dump. While `locked` is set nothing is applied,
 * and the change takes effect after it is cleared.
 */
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

class SettingsPollTest : public ::testing::Test {
protected:
    json item() {
        // Kept in a local because the loop runs over a reference into it, which must not outlive
        // the dump.
        json statusBar = device.dump("statusbar");
        for (const json& entry : statusBar["items"]) {
            if (entry["identifier"] == "app.trivela.statusitem")
                return entry;
        }
        // With no such item, the `get` calls in `visible` and `image` throw on the null value and
        // the test fails.
        return nullptr;
    }
    bool visible() { return item()["visible"].get<bool>(); }
    void clearEveryBadge() {
        json apps = device.dump("apps");
        for (const json& app : apps["apps"]) {
            if (!app["badge"].is_null())
                device.run("badge " + app["bundleIdentifier"].get<std::string>() + " 0");
        }
    }
    std::string image() { return item()["imageName"].get<std::string>(); }

    SimulatedDevice device;
};

} // namespace

TEST_F(SettingsPollTest, VisibilityFollowsEnableHideAndHideWithoutBadgesOnAChange) {
    device.run("boot");
    // The `hide_t` step needs a device without any badge, and some apps may have one from the
    // start.
    clearEveryBadge();
    EXPECT_FALSE(visible());
    device.run(R"(settings {"enable": true}
wait 1)");
    EXPECT_TRUE(visible());
    device.run(R"(settings {"hide": true}
wait 1)");
    EXPECT_FALSE(visible());
    device.run(R"(settings {"hide": false, "hide_t": true}
wait 1)");
    EXPECT_FALSE(visible()) << "no app is badged";
    device.run(R"(settings {"hide_t": false}
wait 1)");
    EXPECT_TRUE(visible());
}

TEST_F(SettingsPollTest, EnablingWhileHiddenForGoodKeepsTheItemHidden) {
    device.run(R"(settings {"hide": true}
boot
settings {"enable": true}
wait 1)");
    EXPECT_FALSE(visible());
}

TEST_F(SettingsPollTest, TheImageFollowsRunningAppsModeWithinASecond) {
    device.run(R"(settings {"enable": true}
boot
settings {"badge": true}
wait 0.5)");
    EXPECT_EQ(image(), "Trivela") << "the poll has not ticked yet";
    device.run("wait 0.5");
    EXPECT_EQ(image(), "TrivelaSwitcher");
    device.run(R"(unset badge
wait 1)");
    EXPECT_EQ(image(), "Trivela");
}

TEST_F(SettingsPollTest, AMissingFileHidesAnItemThatWasShown) {
    device.run(R"(settings {"enable": true}
boot)");
    EXPECT_TRUE(visible());
    // The path has no leading slash: joined to an absolute path, the device's root would be
    // dropped and the host's own file meant.
    std::filesystem::remove(device.simulator().root() /
                            "var/mobile/Library/Preferences/app.trivela.settings.plist");
    device.run("wait 1");
    EXPECT_FALSE(visible());
}

TEST_F(SettingsPollTest, NothingIsAppliedWhileTheDisplayIsOff) {
    device.run("boot");
    // Sets the flag directly, so the poll is tested without the display's hooks.
    device.setExtension({{"locked", true}});
    device.run(R"(settings {"enable": true, "badge": true}
wait 3)");
    EXPECT_FALSE(visible());
    EXPECT_EQ(image(), "Trivela");
    device.setExtension({{"locked", false}});
    device.run("wait 1");
    EXPECT_TRUE(visible());
    EXPECT_EQ(image(), "TrivelaSwitcher");
}
