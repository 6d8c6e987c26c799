/*
 * Boots a simulated device with small command scripts and judges the launch by what the device
 * dumps afterwards: settings, log, status bar and overlay. Anything the launch depends on, such as
 * the device kind, the settings or the installed apps, is put in place before the boot command,
 * because the boot reads it. Each case builds its own device, so no file or log line carries over.
 * The parameterised suites vary one input over the same checks, while the single tests cover other
 * devices, stored keys and files the launch has to rewrite.
 */
#include "host/foundation/PropertyList.h"
#include "host/uikit/UIWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/SourceTree.h"
#include "tests/support/TestNames.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

bool contains(const json& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool anyOfOurs(const json& lines) {
    return std::any_of(lines.begin(), lines.end(),
                       [](const json& line) { return line.get<std::string>().starts_with("<Trivela>"); });
}

// Gives null when the item is missing. Callers that index the result directly still fail cleanly:
// a key looked up in a null JSON value yields null, which equals neither true nor false.
json ourItem(SimulatedDevice& device) {
    // Held in a local so that the items stay alive while the loop walks them by reference.
    json statusBar = device.dump("statusbar");
    for (const json& item : statusBar["items"]) {
        if (item["identifier"] == "app.trivela.statusitem")
            return item;
    }
    return nullptr;
}

} // namespace

// The expected value is text, "1" or "0", because that is how the launch stores it; a JSON boolean
// or number would not compare equal.
struct IPadCase {
    const char* device;
    const char* hasTouchID;
};

class StartUpOnIPad : public ::testing::TestWithParam<IPadCase> {};

TEST_P(StartUpOnIPad, RecordsTouchIDAndBuildsTheIdleOverlay) {
    SimulatedDevice device;
    device.run(std::string("device ") + GetParam().device + "\nboot");
    // The whole dictionary is compared, so a launch without earlier settings may write this one
    // key and no other.
    EXPECT_EQ(device.dump("settings"), json({{"hasTouchID", GetParam().hasTouchID}}));
    EXPECT_TRUE(contains(device.dump("log"), "<Trivela> Loaded!"));

    json item = ourItem(device);
    ASSERT_FALSE(item.is_null());
    EXPECT_EQ(item["alignment"], 2);
    EXPECT_EQ(item["imageName"], "Trivela");
    // The item is present from launch on, but without an "enable" key it stays hidden.
    EXPECT_EQ(item["visible"], false);

    json overlay = device.dump("overlay");
    ASSERT_FALSE(overlay.is_null());
    EXPECT_GT(overlay["windowLevel"], UIWindowLevelStatusBar) << "above the status bar";
    EXPECT_EQ(overlay["hidden"], false);
    EXPECT_EQ(overlay["userInteractionEnabled"], false);
    // Stops the test here on a wrong count, since the lines below index both subviews.
    ASSERT_EQ(overlay["subviews"].size(), 2u);
    EXPECT_EQ(overlay["subviews"][0]["tag"], 21);
    EXPECT_EQ(overlay["subviews"][0]["alpha"], 0);
    EXPECT_EQ(overlay["subviews"][1]["tag"], -1);
    // Compares the complete list, so an extra recogniser fails just as a different action does.
    EXPECT_EQ(overlay["subviews"][1]["gestures"],
              json::parse(R"([{"class": "UITapGestureRecognizer", "action": "dismisTrivelaUI"}])"));
}

// The names go through a helper because GoogleTest accepts only letters, digits and underscores in
// them, and the device ids contain hyphens.
INSTANTIATE_TEST_SUITE_P(Devices, StartUpOnIPad,
                         ::testing::Values(IPadCase{"ipad-air2", "1"}, IPadCase{"ipad-mini3", "1"},
                                           IPadCase{"ipad-air", "0"}, IPadCase{"ipad2-ios7", "0"}),
                         [](const auto& info) { return testName(info.param.device); });

// The three seconds after the boot give delayed work time to show itself before its absence is
// checked.
TEST(StartUp, AnythingButAnIPadIsLeftAlone) {
    SimulatedDevice device;
    device.run("device iphone5s\nboot\nwait 3");
    EXPECT_TRUE(device.dump("settings").is_null());
    EXPECT_FALSE(anyOfOurs(device.dump("log")));
    EXPECT_TRUE(device.dump("overlay").is_null());
    EXPECT_TRUE(ourItem(device).is_null());
}

TEST(StartUp, TheImageFollowsBadgeAndTheLaunchWriteKeepsTheOtherKeys) {
    SimulatedDevice device;
    // The raw string spans two lines on purpose: the line break ends the settings command and
    // starts the boot command.
    device.run(R"(settings {"enable": true, "badge": true, "hasTouchID": "0", "other": 7}
boot)");
    json item = ourItem(device);
    EXPECT_EQ(item["visible"], true);
    EXPECT_EQ(item["imageName"], "TrivelaSwitcher");
    EXPECT_EQ(device.dump("settings")["other"], 7) << "the launch write keeps the other keys";
    // The stored "0" has become "1": the launch records what the device has and does not trust the
    // earlier value.
    EXPECT_EQ(device.dump("settings")["hasTouchID"], "1");
}

// Launch applies the poll's whole rule, with the badges SpringBoard launches with: the poll sees no change
// afterwards, so launch alone decides.
struct VisibilityCase {
    const char* name;
    const char* settings;
    bool badged;
    bool visible;
};

class FirstVisibility : public ::testing::TestWithParam<VisibilityCase> {};

// The badge key is added only for a badged case, so the other cases launch with no badge on either
// app. The fixture has to be set before the script runs, because the boot inside it launches with
// those apps.
TEST_P(FirstVisibility, FollowsTheWholeRule) {
    SimulatedDevice device;
    json badged = {{"bundle", "org.example.x"}};
    if (GetParam().badged)
        badged["badge"] = 2;
    device.simulator().setFixture(
        {{"device", "ipad-air2"}, {"apps", {badged, {{"bundle", "org.example.y"}}}}});
    device.run(std::string("settings ") + GetParam().settings + "\nboot\nwait 2.5");
    EXPECT_EQ(ourItem(device)["visible"], GetParam().visible);
}

// Read together, the rows give the precedence. Without "enable" the item is hidden even when a
// badge is there; "hide" hides it despite a badge; "hide_t" hides it only while no app has one.
// With "enable" alone, badges do not matter.
INSTANTIATE_TEST_SUITE_P(
    StartUp, FirstVisibility,
    ::testing::Values(VisibilityCase{"HiddenForGood", R"({"enable": true, "hide": true})", true, false},
                      VisibilityCase{"HiddenWithoutBadges", R"({"enable": true, "hide_t": true})", false,
                                     false},
                      VisibilityCase{"ShownWithBadges", R"({"enable": true, "hide_t": true})", true, true},
                      VisibilityCase{"Enabled", R"({"enable": true})", false, true},
                      VisibilityCase{"Disabled", R"({"hide_t": true})", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamagedFile {
    const char* name;
    // Written out as a C string, so the bytes end at the first zero byte; a sample containing one
    // would be cut short.
    const char* bytes;
};

class DamagedSettings : public ::testing::TestWithParam<DamagedFile> {};

// The item stays hidden because no "enable" could be read, and the launch still leaves a valid
// file holding just its own key.
TEST_P(DamagedSettings, ReadAsAbsent) {
    SimulatedDevice device;
    std::string file = (device.simulator().root() / "damaged.plist").string();
    std::ofstream(file, std::ios::binary) << GetParam().bytes;
    device.run("settings-file " + file + "\nboot\nwait 2");
    EXPECT_EQ(ourItem(device)["visible"], false);
    EXPECT_EQ(device.dump("settings"), json({{"hasTouchID", "1"}}));
}

// Each row fails at a different point: the text has no plist structure, the array is well-formed
// XML whose top value is not a dictionary, and the binary one has the right header but ends too
// early.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettings,
    ::testing::Values(
        DamagedFile{"text", "this is not a property list"},
        DamagedFile{"array", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><true/></array></plist>"},
        DamagedFile{"truncated_binary", "bplist00\xd1\x01\x02"}),
    NamedCase());

TEST(StartUp, AnUnreadableSettingsFileIsKeptAsideNotLost) {
    SimulatedDevice device;
    std::string file = (device.simulator().root() / "damaged.plist").string();
    std::ofstream(file, std::ios::binary) << "garbage the user may still want";
    device.run("settings-file " + file + "\nboot");
    std::ifstream kept(device.simulator().root() /
                       "var/mobile/Library/Preferences/app.trivela.settings.plist.unreadable");
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function instead of a string.
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "garbage the user may still want");
}

// A file edited by hand or by another tool may hold a key twice: the last value counts, as libplist reads
// XML, and the launch write keeps the key once.
TEST(StartUp, AKeyWrittenTwiceTakesItsLastValue) {
    SimulatedDevice device;
    std::string file = (device.simulator().root() / "edited.plist").string();
    std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                             "<key>enable</key><false/><key>glow</key><true/>"
                                             "<key>enable</key><true/></dict></plist>";
    device.run("settings-file " + file + "\nboot");
    // "enable" is false first and true later in the file, so true has to survive, and "glow"
    // between the two must not be lost.
    EXPECT_EQ(device.dump("settings"), json({{"enable", true}, {"glow", true}, {"hasTouchID", "1"}}));
    json item = ourItem(device);
    ASSERT_FALSE(item.is_null());
    EXPECT_EQ(item["visible"], true);
}

// SpringBoard writes hasTouchID at every launch, into a file other programs may have written: the write once
// stored dates beyond 1932-2069 as 1932-12-13 without their fractions.
TEST(StartUp, TheLaunchWriteKeepsEveryForeignValue) {
    for (const char* name : {"dates.bplist", "dates.plist", "unsigned.plist"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path file = sourceTree() / "tests/host/foundation/fixtures" / name;
        std::optional<PlistValue> expected = propertyList::readFile(file);
        ASSERT_TRUE(expected);
        // The expected result is the fixture's own content plus the one key the launch sets, so
        // any other value that changes in the rewrite breaks the comparison.
        expected->set("hasTouchID", PlistValue::string("1"));

        SimulatedDevice device;
        device.run("settings-file " + file.string() + "\nboot");
        // Both sides are optionals: a rewritten file that cannot be read gives an empty one, which
        // does not equal the expected dictionary.
        EXPECT_EQ(propertyList::readFile(device.simulator().root() /
                                         "var/mobile/Library/Preferences/app.trivela.settings.plist"),
                  expected);
    }
}
