/*
 * Checks the extension's list of badged apps, read through the probe's `datas`. Most tests boot a
 * fixture whose apps start unbadged, so the list starts empty and its order follows from the badge
 * lines alone. A new badge moves its app to the front, and a change inside a folder does the same
 * for the folder's badged apps in turn.
 */
#include "tests/tweak/badges/HomeScreenProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using nlohmann::json;

// Apps of their own with no badge at launch, three of them in a folder.
json quietFixture() {
    json apps = json::array();
    // The order here is the folder's order, which the folder tests count on.
    for (const char* app : {"org.example.a", "org.example.b", "org.example.c"})
        apps.push_back({{"bundle", app}, {"folder", "Work"}});
    for (const char* app : {"org.example.x", "org.example.y"})
        apps.push_back({{"bundle", app}});
    return {{"device", "ipad-air2"}, {"apps", apps}};
}

class BadgeListTest : public ::testing::Test {
protected:
    void bootQuiet() {
        // The fixture has to be set before the boot, which takes its apps from it.
        device.simulator().setFixture(quietFixture());
        device.run("boot");
    }

    SimulatedDevice device;
    HomeScreenProbe home{device};
};

} // namespace

TEST_F(BadgeListTest, NewestBadgeFirstEachAppOnceAndABadgeOfZeroDropsTheApp) {
    bootQuiet();
    EXPECT_THAT(home.datas(), IsEmpty());
    device.run("badge org.example.x 1\nbadge org.example.y 2");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.y", "org.example.x"));
    device.run("badge org.example.x 3");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.x", "org.example.y"))
        << "moved to the front, not added";
    device.run("badge org.example.x 0");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.y"));
}

TEST_F(BadgeListTest, AppsHiddenByTheirOwnSettingsNeverEnter) {
    bootQuiet();
    device.run("badge org.example.x 1\nbadge org.example.y 1");
    // x is in the list already, so this tries the way out; the badge of 3 below tries the way back
    // in.
    device.run(R"(settings {"org.example.x": {"hide_perapp": true}}
badge org.example.x 2)");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.y")) << "a badge of a hidden app takes it out";
    device.run("badge org.example.x 3");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.y"));
}

TEST_F(BadgeListTest, AFolderBadgeChangeMovesItsBadgedAppsToTheFrontInFolderOrder) {
    bootQuiet();
    device.run("badge org.example.a 1\nbadge org.example.c 1\nbadge org.example.x 1");
    // The badge of c moves a and then c to the front, giving c, a; x then goes ahead of both.
    EXPECT_THAT(home.datas(), ElementsAre("org.example.x", "org.example.c", "org.example.a"));
    device.run("badge org.example.b 4");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.c", "org.example.b", "org.example.a", "org.example.x"))
        << "the last badged app of the folder ends up first";
    // The badge of x gives x, c, b, a. Clearing b takes it out and moves a and then c ahead of x.
    device.run("badge org.example.x 2\nbadge org.example.b 0");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.c", "org.example.a", "org.example.x"))
        << "a folder change leaves the folder's unbadged apps alone, the app's own badge took b out";
}

TEST_F(BadgeListTest, AFolderKeepsItsHiddenAppsOut) {
    device.run(R"(settings {"org.example.b": {"hide_perapp": true}})");
    bootQuiet();
    device.run("badge org.example.a 1\nbadge org.example.b 1\nbadge org.example.c 1");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.c", "org.example.a"));
}

TEST_F(BadgeListTest, TheStockDeviceListsItsBadgedAppsAtLaunch) {
    device.run("boot");
    EXPECT_THAT(home.datas(),
                ::testing::UnorderedElementsAre(mail, messages, "com.apple.mobilecal", "com.apple.AppStore"));
    // Notes has no badge at launch, so it enters the list here, at the front.
    device.run("badge " + notes + " 7");
    EXPECT_EQ(home.datas().front(), notes);
}

TEST_F(BadgeListTest, TheBadgeListChangesWhileTheDisplayIsOffOrInRunningAppsMode) {
    bootQuiet();
    // Sets the extension's own flag without a display cycle, so the badge arrives while the
    // extension counts the display as off.
    device.setExtension({{"locked", true}});
    device.run("badge org.example.x 1");
    device.setExtension({{"locked", false}});
    device.run(R"(settings {"badge": true}
badge org.example.y 1)");
    EXPECT_THAT(home.datas(), ElementsAre("org.example.y", "org.example.x"));
}

TEST_F(BadgeListTest, BadgeHeightIsTheFirstBadgeViewsHeight) {
    bootQuiet();
    // Asks the extension anew at each call, since the value changes with the first badge.
    auto badgeHeight = [&] { return device.extension().at("badgeHeight").get<CGFloat>(); };
    EXPECT_EQ(badgeHeight(), 0) << "no badge yet";
    device.run("badge org.example.x 1");
    EXPECT_EQ(badgeHeight(), home.badgeView("org.example.x")->frame().size.height);
    EXPECT_GT(badgeHeight(), 0);
}
