/*
 * Drives the pane's pages with scripted taps, swipes and switches on a SimulatedDevice, then
 * compares the results with the dumped settings and pane. The colour tests walk one ring of cards
 * twice: once through to Apply and the stored key, once through the live preview cell, which the
 * dumps don't serve here. The remaining tests flip switches, looking for an alert or for the
 * dictionary an app's page writes. Stored values go in before the app opens, so each page starts
 * from them.
 */
#include "host/preferences/PSListController.h"
#include "host/uikit/UINavigationController.h"
#include "host/uikit/UIWindow.h"
#include "tests/settings/PaneTestSupport.h"

#include <gtest/gtest.h>

// The badge-dot, status-icon, colour and per-app pages. Each test is a
// Settings app process of its own.
namespace {

using namespace paneTest;

struct ColourCase {
    std::string name;
    std::string key;    // the key the style's colour page stores
    std::string stored; // under that key before the page opens
    // Empty means no swipe at all, so Apply acts on the card the page opened with.
    std::string swipe;
    std::string applied;
};

// GoogleTest finds this overload through the namespace of ColourCase, so it has to stay beside the
// struct; failures then show the case name.
void PrintTo(const ColourCase& c, std::ostream* out) {
    *out << c.name;
}

class ColourPage : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourPage, StartsOnTheStoredColourWrapsAndAppliesTheRightKey) {
    const ColourCase& c = GetParam();
    // Picks the route through the pane and the key that must stay absent. Any key other than
    // "colors" takes the Status Bar Icon route, so a case for a third page needs a new branch.
    const bool dot = c.key == "colors";
    SimulatedDevice device;
    device.run("settings {\"" + c.key + "\": \"" + c.stored +
               "\"}\nsettings-app open\nsettings-app tap Configuration\n" +
               (dot ? "settings-app tap Badge Dot\nsettings-app tap Dot Color"
                    : "settings-app tap Status Bar Icon\nsettings-app tap Glow Color"));
    if (!c.swipe.empty())
        device.run("settings-app swipe " + c.swipe);
    device.run("settings-app tap Apply");
    json settings = device.dump("settings");
    EXPECT_EQ(settings[c.key], c.applied);
    // Only the case's own key was stored above, so finding the other one would mean the page wrote
    // it.
    EXPECT_FALSE(settings.contains(dot ? "tint" : "colors")) << "the other style's key stays as it was";
    EXPECT_EQ(device.dump("pane")["alert"]["buttons"], json({"OK"}));
}

// A left swipe moves forward and a right swipe back: blue goes left to magenta, yellow left to
// green. Red and white meet at the ends, so right from red gives white and left from white gives
// red. A stored name without a card, such as "teal", opens on red.
INSTANTIATE_TEST_SUITE_P(Cards, ColourPage,
                         testing::Values(ColourCase{"StoredBlue", "colors", "blue", "", "blue"},
                                         ColourCase{"ClearIsRed", "colors", "clear", "", "red"},
                                         ColourCase{"UnknownIsRed", "colors", "teal", "", "red"},
                                         ColourCase{"LeftFromBlue", "colors", "blue", "left", "magenta"},
                                         ColourCase{"RightFromRedWraps", "colors", "red", "right", "white"},
                                         ColourCase{"LeftFromWhiteWraps", "colors", "white", "left", "red"},
                                         ColourCase{"GlowLeftFromYellow", "tint", "yellow", "left", "green"}),
                         [](const auto& info) { return info.param.name; });

// The colour page's preview cell, as it is on screen.
Ref<UIView> previewCell() {
    Ref<UINavigationController> navigation =
        cast<UINavigationController>(UIWindow::keyWindow()->rootViewController());
    Ref<PSListController> page = cast<PSListController>(navigation->topViewController());
    // The preview is the cell of the table's first entry. Null stands for a page of another kind
    // or an empty table, which is why callers assert on the result before using it.
    return page && page->table() && !page->table()->entries().empty()
               ? Ref<UIView>(page->table()->entries()[0].cell)
               : nullptr;
}

TEST(ColourPreview, TheBadgeDotTakesTheCardsColour) {
    SimulatedDevice device;
    device.run("settings {\"colors\": \"blue\"}\nsettings-app open\nsettings-app tap Configuration\n"
               "settings-app tap Badge Dot\nsettings-app tap Dot Color");
    // Held across the swipe, so the second check also requires the page to recolour this same
    // cell. Apply is not tapped: the swipe alone has to change the preview.
    Ref<UIView> cell = previewCell();
    ASSERT_TRUE(cell && cell->viewWithTag(2));
    EXPECT_TRUE(cell->viewWithTag(2)->tintColor()->isEqual(id(UIColor::blueColor())));
    device.run("settings-app swipe left");
    EXPECT_TRUE(cell->viewWithTag(2)->tintColor()->isEqual(id(UIColor::magentaColor())));
}

TEST(ColourPreview, TheStatusIconGlowsInTheCardsColour) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap Status Bar Icon\n"
               "settings-app tap Glow Color");
    Ref<UIView> cell = previewCell();
    ASSERT_TRUE(cell && cell->viewWithTag(1));
    // A layer's shadow colour is a CGColor, so the expected UIColor is converted before comparing.
    EXPECT_TRUE(cell->viewWithTag(1)->layer()->shadowColor()->isEqual(UIColor::redColor()->CGColor().get()))
        << "no stored tint starts on red";
    device.run("settings-app swipe right");
    EXPECT_TRUE(
        cell->viewWithTag(1)->layer()->shadowColor()->isEqual(UIColor::whiteColor()->CGColor().get()));
}

struct StyleSwitchCase {
    std::string name;
    std::string page;
    std::string row;
    // Whether flipping the row must leave an alert up; the alert's text is not checked.
    bool asksToRestart;
};

void PrintTo(const StyleSwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class StyleSwitch : public testing::TestWithParam<StyleSwitchCase> {};

TEST_P(StyleSwitch, AsksToRestartOnlyOnTheBadgeDotPage) {
    SimulatedDevice device;
    device.run("settings-app open\nsettings-app tap Configuration\nsettings-app tap " + GetParam().page +
               "\nsettings-app switch " + GetParam().row + " on");
    EXPECT_EQ(device.dump("pane")["alert"].is_null(), !GetParam().asksToRestart);
    // Counted after the switch is flipped, so a row that appeared or vanished in response would
    // fail here.
    EXPECT_EQ(labels(device.dump("pane")).size(), GetParam().page == "Badge Dot" ? 3u : 4u);
}

INSTANTIATE_TEST_SUITE_P(Pages, StyleSwitch,
                         testing::Values(StyleSwitchCase{"Dot", "Badge Dot", "Badge Dot", true},
                                         StyleSwitchCase{"MatchIconColor", "Badge Dot", "Match Icon Color",
                                                         true},
                                         StyleSwitchCase{"HideIcon", "Status Bar Icon", "Hide Icon", false},
                                         StyleSwitchCase{"Glow", "Status Bar Icon", "Glow", false}),
                         [](const auto& info) { return info.param.name; });

TEST(AppPages, TheListHidesPlaceholdersAndTheAppPageWritesItsOwnDictionary) {
    SimulatedDevice device;
    // Each app's options sit in a dictionary under its bundle identifier. Two apps are seeded with
    // different options so that a write to the wrong one, or over the whole entry, shows up.
    device.run(
        R"(settings {"com.apple.mobilemail": {"badge_perapp": true}, "com.apple.MobileSMS": {"hide_perapp": true}}
settings-app open
settings-app tap Configuration
settings-app tap Single Apps)");
    std::vector<std::string> apps = labels(device.dump("pane"));
    EXPECT_EQ(std::count(apps.begin(), apps.end(), "com.apple.WebViewService"), 0);
    // Exactly one row, so a duplicate fails too. It is an assertion because the tap below needs
    // that row.
    ASSERT_EQ(std::count(apps.begin(), apps.end(), "com.apple.mobilemail"), 1)
        << testing::PrintToString(apps);
    device.run("settings-app tap com.apple.mobilemail\nsettings-app switch Hide From Panel on");
    json settings = device.dump("settings");
    // The new option has to join the stored badge_perapp, not replace the dictionary.
    EXPECT_EQ(settings["com.apple.mobilemail"], json({{"badge_perapp", true}, {"hide_perapp", true}}));
    EXPECT_EQ(settings["com.apple.MobileSMS"], json({{"hide_perapp", true}}));
}

} // namespace
