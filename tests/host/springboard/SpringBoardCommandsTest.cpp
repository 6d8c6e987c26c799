/*
 * Runs the simulator's text commands and reads their effect back as JSON dumps, without touching
 * SpringBoard objects directly. Small helpers find an icon or an app in a dump and give JSON null
 * when it is absent, which lets tests check for absence too. Commands meant to succeed go through
 * run; those with bad arguments go through status, where 2 is the expected refusal. Fixtures are
 * files that must be written and given before boot.
 */
#include "tests/support/SimulatedDevice.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

// The simulator's SpringBoard commands, on a booted device with the extension loaded and left off.

namespace {

using nlohmann::json;
using ::testing::ElementsAre;

// Returns a copy of the first view whose icon has the identifier; the nullptr at the end becomes
// JSON null, so test the result with is_null(). Each view passed in must have an icon object, as
// lookups in a const json do not create missing keys.
json findIcon(const json& views, const std::string& identifier) {
    for (const json& view : views) {
        if (view["icon"]["nodeIdentifier"] == identifier)
            return view;
    }
    return nullptr;
}

// Takes a new dump at each call, so it shows the state after the last command. Pages are searched
// before the dock; apps inside folders are not found, only the folder's own icon.
json homeIcon(SimulatedDevice& device, const std::string& identifier) {
    json home = device.dump("home");
    for (const json& page : home["pages"]) {
        if (json view = findIcon(page, identifier); !view.is_null())
            return view;
    }
    return findIcon(home["dock"], identifier);
}

// Also dumps anew each time. JSON null means that the bundle is not installed on the device.
json app(SimulatedDevice& device, const std::string& bundle) {
    json apps = device.dump("apps");
    for (const json& entry : apps["apps"]) {
        if (entry["bundleIdentifier"] == bundle)
            return entry;
    }
    return nullptr;
}

// The process id in the file name keeps parallel test processes apart. The file outlives the call,
// and the caller removes it.
std::string writeFixture(const std::string& name, const std::string& text) {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()) + ".json");
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // path is returned.
    std::ofstream(path) << text;
    return path.string();
}

// Looks at direct subviews only, which is where an icon view keeps its badge.
bool hasBadgeView(const json& iconView) {
    for (const json& subview : iconView["subviews"]) {
        if (subview["class"] == "SBIconBadgeView")
            return true;
    }
    return false;
}

class SpringBoardCommandsTest : public ::testing::Test {
protected:
    SimulatedDevice device;
};

} // namespace

TEST_F(SpringBoardCommandsTest, TheHomeScreenDumpShowsIconViewsWithTheirIcons) {
    device.run("boot");
    json mail = homeIcon(device, "com.apple.mobilemail");
    ASSERT_FALSE(mail.is_null()) << "Mail is in the dock";
    EXPECT_EQ(mail["class"], "SBIconView");
    // The whole object is compared, so an extra or missing key in the icon's dump fails the test
    // as well.
    EXPECT_EQ(
        mail["icon"],
        json({{"nodeIdentifier", "com.apple.mobilemail"}, {"badgeValue", 12}, {"isFolderIcon", false}}));
    EXPECT_TRUE(hasBadgeView(mail));
    EXPECT_TRUE(homeIcon(device, "com.apple.WebViewService").is_null())
        << "services have no place on the pages";
}

TEST_F(SpringBoardCommandsTest, BadgesAreSetAndClearedByApp) {
    device.run("boot\nbadge com.apple.Preferences 4");
    // The same badge has two forms: the number 4 on the icon and the string "4" on the app.
    EXPECT_EQ(homeIcon(device, "com.apple.Preferences")["icon"]["badgeValue"], 4);
    EXPECT_EQ(app(device, "com.apple.Preferences")["badge"], "4");
    // Zero is the way to clear a badge: the badge view goes, and the app's badge becomes null, not
    // "0".
    device.run("badge com.apple.Preferences 0");
    EXPECT_FALSE(hasBadgeView(homeIcon(device, "com.apple.Preferences")));
    EXPECT_TRUE(app(device, "com.apple.Preferences")["badge"].is_null());
    // An unknown app, a negative number and a word are each refused with status 2.
    EXPECT_EQ(device.status("badge com.example.none 1"), 2);
    EXPECT_EQ(device.status("badge com.apple.Preferences -1"), 2);
    EXPECT_EQ(device.status("badge com.apple.Preferences many"), 2);
}

TEST_F(SpringBoardCommandsTest, AppsLaunchGoHomeAndTheSwitcherOpens) {
    device.run("boot\nlaunch com.apple.Preferences");
    json apps = device.dump("apps");
    EXPECT_EQ(apps["front"], "com.apple.Preferences");
    // The switcher lists the most recent app first.
    EXPECT_EQ(apps["switcher"][0], "com.apple.Preferences");
    EXPECT_EQ(app(device, "com.apple.mobilenotes")["displayName"], "Notes");
    EXPECT_TRUE(app(device, "com.apple.Preferences")["running"].get<bool>());
    EXPECT_GT(app(device, "com.apple.Preferences")["pid"].get<int>(), 0);
    device.run("home");
    // Null here means that the home screen is in front, not an app.
    EXPECT_TRUE(device.dump("apps")["front"].is_null());
    device.run("home2");
    EXPECT_TRUE(device.dump("springboard")["switcherShowing"].get<bool>());
    // With the switcher open, the home button closes it.
    device.run("home");
    EXPECT_FALSE(device.dump("springboard")["switcherShowing"].get<bool>());
    EXPECT_EQ(device.status("launch com.example.none"), 2);
}

TEST_F(SpringBoardCommandsTest, TheDisplayTurnsOffAndOnAndTheDeviceUnlocksWithItsPasscode) {
    std::string fixture = writeFixture("passcode", R"({"passcode": true})");
    device.run("fixture " + fixture + "\nboot\ndisplay off");
    json state = device.dump("springboard");
    EXPECT_EQ(state["display"], "off");
    EXPECT_TRUE(state["passcodeLocked"].get<bool>());
    // Lighting the display does not unlock it, so the launched app is kept as pendingFront. The
    // unlock then moves it to front.
    device.run("display on\nlaunch com.apple.mobilenotes");
    EXPECT_EQ(device.dump("apps")["pendingFront"], "com.apple.mobilenotes");
    device.run("unlock");
    state = device.dump("springboard");
    EXPECT_FALSE(state["uiLocked"].get<bool>());
    EXPECT_EQ(device.dump("apps")["front"], "com.apple.mobilenotes");
    EXPECT_EQ(device.status("display dim"), 2);
    std::filesystem::remove(fixture);
}

TEST_F(SpringBoardCommandsTest, RotationBannersAndTheStatusBar) {
    // Rotation to 4 must reach both the interface's and the device's orientation.
    device.run("boot\nrotate 4\nbanner Lunch at one?\nstatusbar hidden");
    json state = device.dump("springboard");
    EXPECT_EQ(state["interfaceOrientation"], 4);
    EXPECT_EQ(state["deviceOrientation"], 4);
    EXPECT_EQ(state["banner"], "Lunch at one?");
    EXPECT_TRUE(state["statusBarHidden"].get<bool>());
    EXPECT_TRUE(device.dump("statusbar")["window"]["hidden"].get<bool>());
    // Six seconds are enough for the banner to end by itself.
    device.run("statusbar shown\nwait 6");
    EXPECT_TRUE(device.dump("springboard")["banner"].is_null());
    EXPECT_EQ(device.status("rotate 7"), 2);
    EXPECT_EQ(device.status("statusbar gone"), 2);
    EXPECT_EQ(device.dump("notifications"), json({{"cancelled", 0}}));
}

TEST_F(SpringBoardCommandsTest, StatusBarItemViewsNameTheirItems) {
    device.run("boot");
    // The path goes from the window to its first subview, and from there to the second child, the
    // foreground, whose subviews are the items.
    json foreground = device.dump("statusbar")["window"]["subviews"][0]["subviews"][1];
    std::vector<std::string> names;
    for (const json& view : foreground["subviews"])
        names.push_back(view["item"]["indicatorName"]);
    EXPECT_THAT(names, ElementsAre("WiFi", "Time", "Battery"));
}

TEST_F(SpringBoardCommandsTest, ReachabilityLowersTheScreenOnIOS8) {
    device.run("boot\nreachability on");
    EXPECT_TRUE(device.dump("springboard")["reachability"].get<bool>());
}

TEST_F(SpringBoardCommandsTest, ReachabilityDoesNothingOnIOS7) {
    device.run("device ipad2-ios7\nboot\nreachability on");
    // Null, not false: on this system the dump has no reachability state at all.
    EXPECT_TRUE(device.dump("springboard")["reachability"].is_null());
}

TEST_F(SpringBoardCommandsTest, AFixtureIsCheckedWhenItIsGiven) {
    // Three kinds of fixture: garbage is JSON cut off in the middle, wrong is well-formed but
    // gives pid as a string, and old is valid.
    std::string garbage = writeFixture("garbage", "{\"apps\": [");
    std::string wrong =
        writeFixture("wrong", R"({"apps": [{"bundle": "a.b", "pid": "7", "running": true}]})");
    std::string old = writeFixture("old", R"({"device": "ipad2-ios7", "statusBar": {"items": ["Time"]}})");
    EXPECT_EQ(device.status("fixture " + garbage), 2);
    EXPECT_EQ(device.status("fixture " + wrong), 2);
    EXPECT_EQ(device.status("fixture /nonexistent/fixture.json"), 2);
    device.run("fixture " + old + "\nboot");
    // The device named inside the fixture takes effect without a separate device command.
    EXPECT_EQ(device.simulator().profile().name, "ipad2-ios7");
    EXPECT_EQ(device.status("fixture " + old), 2) << "a fixture comes before boot";
    json foreground = device.dump("statusbar")["window"]["subviews"][0]["subviews"][1];
    // The fixture lists only "Time", so a single item view is left of the usual three.
    EXPECT_EQ(foreground["subviews"].size(), 1u);
    for (const auto& file : {garbage, wrong, old})
        std::filesystem::remove(file);
}
