/*
 * Checks how a JSON fixture becomes the setup of a simulated home screen. The tests build JSON,
 * pass it with a device profile through setupFromFixture, and inspect the apps, pages, dock and
 * switcher that come out. The stock fixture is tested per profile, then fixtures with apps of
 * their own, then a table of mistakes, whose errors must name the field at fault. The profile that
 * a fixture asks for is read by a separate function, tested last.
 */
#include "sim/fixtures/Fixture.h"

#include "sim/fixtures/DefaultFixture.h"
#include "sim/fixtures/FixturePaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The lookup is dereferenced unchecked, so the name has to be one of a known profile.
const DeviceProfile& profile(const std::string& name) {
    return *DeviceProfile::named(name);
}

// Points into setup.apps, so the setup must outlive the result. An unlisted bundle gives null;
// tests that dereference at once count on the app being there.
const AppSetup* app(const SpringBoardSetup& setup, const std::string& bundle) {
    for (const auto& entry : setup.apps) {
        if (entry.bundleIdentifier == bundle)
            return &entry;
    }
    return nullptr;
}

std::vector<std::string> bundles(const SpringBoardSetup& setup) {
    std::vector<std::string> list;
    for (const auto& entry : setup.apps)
        list.push_back(entry.bundleIdentifier);
    return list;
}

// Turns the outcome into text: the message of a FixtureError, or an empty string when the fixture
// is accepted. An exception of another type passes through and fails the test.
std::string problemWith(const json& fixture) {
    try {
        setupFromFixture(fixture, profile("ipad-air2"));
    } catch (const FixtureError& error) {
        return error.what();
    }
    return "";
}

} // namespace

TEST(DefaultFixture, AnIPadOnIOS8HasTheStockAppsAndTheSystemServicesWithTheGenericIcon) {
    const DeviceProfile& air2 = profile("ipad-air2");
    SpringBoardSetup setup = setupFromFixture(defaultFixture(air2), air2);
    for (const char* bundle :
         {"com.apple.mobiletimer", "com.apple.mobilemail", "com.apple.MobileSMS", "com.apple.mobilecal",
          "com.apple.mobileslideshow", "com.apple.Preferences", "com.apple.tips"})
        EXPECT_THAT(bundles(setup), Contains(bundle));
    for (const char* service : {"com.apple.WebViewService", "com.apple.SiriViewService",
                                "com.apple.PrintKit.Print-Center", "com.apple.uikit.PrintStatus"}) {
        const AppSetup* entry = app(setup, service);
        // An ASSERT, because the lines below dereference the entry.
        ASSERT_NE(entry, nullptr) << service;
        EXPECT_TRUE(entry->hidden);
        EXPECT_EQ(entry->iconPath, fixturePaths::placeholderIcon(air2));
        // A hidden service is listed among the apps, yet must not appear on a page.
        for (const auto& page : setup.pages)
            EXPECT_THAT(page, Not(Contains(service)));
    }
    EXPECT_EQ(app(setup, "com.apple.mobilemail")->iconPath,
              "/Applications/com.apple.mobilemail.app/AppIcon76x76@2x.png");
    EXPECT_EQ(setup.dock.size(), 4u);
    EXPECT_TRUE(setup.frontApp.empty());
}

TEST(DefaultFixture, SomeAppsAreBadgedAndSomeRunWithTheirSnapshots) {
    const DeviceProfile& air2 = profile("ipad-air2");
    SpringBoardSetup setup = setupFromFixture(defaultFixture(air2), air2);
    const AppSetup* mail = app(setup, "com.apple.mobilemail");
    EXPECT_EQ(mail->badge, "12");
    EXPECT_TRUE(mail->running);
    EXPECT_GT(mail->pid, 0);
    EXPECT_EQ(mail->snapshots.at("Portrait"), "/var/mobile/Library/Caches/Snapshots/com.apple.mobilemail/"
                                              "UIApplicationAutomaticSnapshotDefault-Portrait@2x.png");
    EXPECT_EQ(app(setup, "com.apple.Preferences")->badge, "");
    EXPECT_FALSE(app(setup, "com.apple.Preferences")->running);
    // Checked first because the loop below would pass without a word over an empty switcher.
    ASSERT_FALSE(setup.switcher.empty());
    for (const auto& bundle : setup.switcher)
        EXPECT_TRUE(app(setup, bundle)->running) << bundle;
}

TEST(DefaultFixture, FollowsTheProfile) {
    // The profile is given twice, once to write the stock JSON and once to read it, and both must
    // name the same device.
    SpringBoardSetup ios7 = setupFromFixture(defaultFixture(profile("ipad2-ios7")), profile("ipad2-ios7"));
    EXPECT_THAT(bundles(ios7), Not(Contains("com.apple.tips"))) << "Tips came with iOS 8";
    EXPECT_EQ(app(ios7, "com.apple.mobilemail")->iconPath,
              "/Applications/com.apple.mobilemail.app/AppIcon76x76.png")
        << "the iPad 2 has a 1x screen";
    SpringBoardSetup phone = setupFromFixture(defaultFixture(profile("iphone5s")), profile("iphone5s"));
    EXPECT_THAT(bundles(phone), Contains("com.apple.mobilephone"));
    // An iPhone icon measures 60 points instead of 76, and the file name carries @2x for the
    // screen's scale.
    EXPECT_EQ(app(phone, "com.apple.mobilemail")->iconPath,
              "/Applications/com.apple.mobilemail.app/AppIcon60x60@2x.png");
}

TEST(Fixture, AnyFieldLeftOutTakesTheStockValue) {
    // With two fields given, the apps and the status bar below have to come from the stock
    // fixture.
    SpringBoardSetup setup =
        setupFromFixture(json{{"passcode", true}, {"locked", true}}, profile("ipad-air2"));
    EXPECT_TRUE(setup.hasPasscode);
    EXPECT_TRUE(setup.locked);
    EXPECT_THAT(bundles(setup), Contains("com.apple.mobilemail"));
    EXPECT_THAT(setup.statusBar.items, ElementsAre("WiFi", "Time", "Battery"));
}

TEST(Fixture, AppsOfTheirOwnArePlacedWithFoldersSwitcherAndFront) {
    json apps = json::array();
    // These 22 apps and the folder Games make 23 icons for the pages, since the player goes to the
    // dock: 20 fill the first page and 3 are left for the second.
    for (int i = 0; i < 22; ++i)
        apps.push_back({{"bundle", "org.example.app" + std::to_string(i)}});
    // A badge may be a number or a text; the number 3 ends up as the text "3".
    apps.push_back({{"bundle", "org.example.game1"}, {"folder", "Games"}, {"badge", 3}});
    apps.push_back({{"bundle", "org.example.game2"}, {"folder", "Games"}, {"badge", "!"}});
    apps.push_back(
        {{"bundle", "org.example.player"}, {"running", true}, {"pid", 400}, {"snapshots", {"Landscape"}}});
    // app3 is not marked as running, so its place in front is what makes it run.
    json fixture = {{"apps", apps}, {"dock", {"org.example.player"}}, {"front", "org.example.app3"}};

    SpringBoardSetup setup = setupFromFixture(fixture, profile("ipad-air2"));
    ASSERT_EQ(setup.pages.size(), 2u) << "20 icons fill a page";
    EXPECT_EQ(setup.pages[0].size(), 20u);
    EXPECT_THAT(setup.pages[1], ElementsAre("org.example.app20", "org.example.app21", "Games"));
    ASSERT_EQ(setup.folders.size(), 1u);
    EXPECT_THAT(setup.folders[0].apps, ElementsAre("org.example.game1", "org.example.game2"));
    EXPECT_THAT(setup.dock, ElementsAre("org.example.player"));
    EXPECT_EQ(setup.frontApp, "org.example.app3");
    EXPECT_TRUE(app(setup, "org.example.app3")->running) << "the app in front runs";
    // The fixture gives no switcher, so it is made from the running apps, with the one in front
    // first.
    EXPECT_THAT(setup.switcher, ElementsAre("org.example.app3", "org.example.player"));
    // Without a name, the app is called by the last part of its bundle identifier.
    EXPECT_EQ(app(setup, "org.example.app0")->displayName, "app0");
    EXPECT_EQ(app(setup, "org.example.game1")->badge, "3");
    EXPECT_EQ(app(setup, "org.example.game2")->badge, "!");
    EXPECT_EQ(app(setup, "org.example.player")->pid, 400);
    EXPECT_EQ(app(setup, "org.example.player")->snapshots.size(), 1u);
}

TEST(Fixture, IconsAreOursThePlaceholderNoneOrAFileOfTheDevice) {
    // A missing icon and a null icon differ: the first gets the path of a drawn icon, the second
    // an empty path.
    json fixture = {{"apps",
                     {{{"bundle", "a.b.ours"}},
                      {{"bundle", "a.b.generic"}, {"icon", "placeholder"}},
                      {{"bundle", "a.b.none"}, {"icon", nullptr}},
                      {{"bundle", "a.b.file"}, {"icon", "/var/mobile//Media/./icon.png"}}}}};
    SpringBoardSetup setup = setupFromFixture(fixture, profile("ipad-air2"));
    EXPECT_EQ(app(setup, "a.b.ours")->iconPath, fixturePaths::appIcon("a.b.ours", profile("ipad-air2")));
    EXPECT_EQ(app(setup, "a.b.generic")->iconPath, fixturePaths::placeholderIcon(profile("ipad-air2")));
    EXPECT_EQ(app(setup, "a.b.none")->iconPath, "");
    // The path is normalised on the way in, so the doubled slash and the "." are gone.
    EXPECT_EQ(app(setup, "a.b.file")->iconPath, "/var/mobile/Media/icon.png");
}

TEST(Fixture, ABadFixtureIsRefusedNamingTheField) {
    struct Case {
        json fixture;
        // Part of the error, mostly the path of the field and the start of the reason. Indexes
        // count from 0, so apps[1] is the second app.
        const char* message;
    };
    // The pages need json::array spelled out. The JSON library reads a braced list of pairs that
    // start with a string as an object, so {{"a.b", "x.y"}} would become an object with the key
    // "a.b" and not a page of two icons. The limits are tried from just outside or well beyond: a
    // badge of -1, 7 icons for a dock of 6, a battery at 150.
    const Case cases[] = {
        {json::array(), "fixture: expected a JSON object"},
        {{{"aps", json::array()}}, "fixture: unknown field \"aps\""},
        {{{"apps", {{{"bundle", "a.b"}, {"pid", "12"}, {"running", true}}}}},
         "apps[0].pid: expected an integer"},
        {{{"apps", {{{"bundle", "a.b"}}, {{"bundle", 7}}}}}, "apps[1].bundle: expected a string"},
        {{{"apps", {{{"name", "A"}}}}}, "apps[0]: missing \"bundle\""},
        {{{"apps", {{{"bundle", "a.b"}}, {{"bundle", "a.b"}}}}}, "apps[1].bundle: \"a.b\" is listed twice"},
        {{{"apps", {{{"bundle", "../../etc"}}}}}, "apps[0].bundle: \"../../etc\" is not a bundle identifier"},
        {{{"apps", {{{"bundle", "a/b"}}}}}, "is not a bundle identifier"},
        {{{"apps", {{{"bundle", "a.b"}, {"badge", -1}}}}}, "apps[0].badge: must be between 0 and"},
        {{{"apps", {{{"bundle", "a.b"}, {"pid", 5}}}}}, "apps[0].pid: a pid needs \"running\": true"},
        {{{"apps",
           {{{"bundle", "a.b"}, {"running", true}, {"pid", 5}},
            {{"bundle", "c.d"}, {"running", true}, {"pid", 5}}}}},
         "apps[1].pid: pid 5 is taken"},
        {{{"apps", {{{"bundle", "a.b"}, {"snapshots", {"Sideways"}}}}}},
         "apps[0].snapshots[0]: unknown orientation"},
        {{{"apps", {{{"bundle", "a.b"}, {"icon", "../outside.png"}}}}},
         "apps[0].icon: expected \"placeholder\""},
        {{{"apps", {{{"bundle", "a.b"}, {"hidden", true}, {"folder", "F"}}}}},
         "apps[0].folder: a hidden app"},
        {{{"apps", {{{"bundle", "a.b"}}}}, {"pages", json::array({json::array({"a.b", "x.y"})})}},
         "pages[0][1]: \"x.y\" is neither an app nor a folder"},
        {{{"apps", {{{"bundle", "a.b"}}}}, {"pages", json::array({json::array({"a.b"})})}, {"dock", {"a.b"}}},
         "dock[0]: \"a.b\" is placed twice"},
        {{{"apps", {{{"bundle", "a.b"}, {"folder", "F"}}}}, {"dock", {"a.b"}}},
         "dock[0]: \"a.b\" is inside the folder"},
        {{{"dock", {"a", "b", "c", "d", "e", "f", "g"}}}, "dock: at most 6 icons fit in the dock"},
        {{{"front", "com.example.missing"}}, "front: \"com.example.missing\" is not an app of the fixture"},
        {{{"switcher", {"com.apple.mobilemail", "com.apple.mobilemail"}}},
         "switcher[1]: \"com.apple.mobilemail\" is listed twice"},
        {{{"statusBar", {{"battery", 150}}}}, "statusBar.battery: must be between 0 and 100"},
        {{{"statusBar", {{"items", {"Time", "Bluetooth"}}}}},
         "statusBar.items[1]: unknown status-bar item \"Bluetooth\""},
        {{{"clock", "yesterday"}}, "clock: expected YYYY-MM-DDTHH:MM:SS"},
        {{{"timeZone", "Mars/Olympus"}}, "timeZone: unknown time zone"},
        {{{"passcode", "yes"}}, "passcode: expected true or false"},
    };
    for (const Case& c : cases) {
        // A fixture accepted by mistake gives an empty string, which contains none of the
        // messages, so it fails here too.
        EXPECT_THAT(problemWith(c.fixture), HasSubstr(c.message)) << c.fixture.dump();
    }
}

TEST(Fixture, TheDeviceFieldNamesAProfile) {
    // Pointers are compared, so named() has to return the same object for the same name.
    EXPECT_EQ(fixtureProfile(json{{"device", "ipad2-ios7"}}), DeviceProfile::named("ipad2-ios7"));
    // No device field is not an error: null leaves the choice to the caller, while an unknown name
    // or a value that is no string throws.
    EXPECT_EQ(fixtureProfile(json::object()), nullptr);
    EXPECT_THROW(fixtureProfile(json{{"device", "ipad-pro"}}), FixtureError);
    EXPECT_THROW(fixtureProfile(json{{"device", 3}}), FixtureError);
}
