/*
 * Checks which apps the panel lists and where their tiles stand, from a JSON dump of the overlay
 * instead of live views. A script sets the options, boots and opens the panel; then the dump is
 * searched by tag for the panel (3), its container (1) and the page dots (56). The tile area is
 * the container's first subview. A dump is a snapshot, so later changes on the device do not show
 * in it.
 */
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TestNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

using nlohmann::json;

// An iPad Air 2 in portrait: the panel is 614.4 points wide, icons are 76 points and the big screen takes
// no spacing, so the gap between tiles is (614.4 - 4 x 76) / 5 = 62.08.
constexpr double areaWidth = 614.4;
constexpr double gap = 62.08;
// From one tile's left edge to the next is 138.08 points. The fourth tile ends at 4 x 138.08 =
// 552.32, and one more gap brings that to 614.4, a full page.
constexpr double pitch = 76 + gap;

json appsFixture(int apps) {
    json list = json::array();
    for (int i = 1; i <= apps; ++i)
        list.push_back({{"bundle", "org.example.app" + std::to_string(i)}});
    // These three have placeholder icons, and two of them are hidden as well. openPanel gives them
    // no badge, so they stay out of the layout tests.
    list.push_back({{"bundle", "com.apple.SiriViewService"}, {"icon", "placeholder"}, {"hidden", true}});
    list.push_back({{"bundle", "com.apple.WebViewService"}, {"icon", "placeholder"}, {"hidden", true}});
    list.push_back({{"bundle", "org.example.generic"}, {"icon", "placeholder"}});
    return {{"device", "ipad-air2"}, {"apps", list}};
}

// Looks at direct subviews only. The pointer leads into the json passed in, so that object has to
// outlive it.
const json* subviewTagged(const json& view, int tag) {
    for (const json& subview : view["subviews"]) {
        if (subview["tag"] == tag)
            return &subview;
    }
    return nullptr;
}

// Opens the panel with the apps badged one after the other, so the newest badge, the last app, comes
// first; answers the container of the tile area and the page dots.
json openPanel(SimulatedDevice& device, int apps, const json& settings) {
    device.simulator().setFixture(appsFixture(apps));
    json all = settings;
    all["enable"] = true;
    std::string script = "settings " + all.dump() + "\nboot\n";
    for (int i = 1; i <= apps; ++i)
        script += "badge org.example.app" + std::to_string(i) + " " + std::to_string(i) + "\n";
    device.run(script + "tap-item\nwait 1");
    json overlay = device.dump("overlay");
    const json* panel = subviewTagged(overlay, 3);
    const json* container = panel ? subviewTagged(*panel, 1) : nullptr;
    // The function returns a value, so gtest's ASSERT macros cannot be used here and the code
    // below has to cope with a missing container.
    EXPECT_TRUE(container) << "the panel did not open";
    // After a failed open the caller gets a container with one area that has no tiles, so reading
    // the first subview still finds something and tileXs gives an empty list. A container that was
    // found is copied, since the dump ends with this function.
    return container ? *container : json{{"subviews", {{{"subviews", json::array()}}}}};
}

std::vector<double> tileXs(const json& tileArea) {
    std::vector<double> xs;
    for (const json& tile : tileArea["subviews"])
        xs.push_back(tile["frame"][0].get<double>());
    return xs;
}

class AppListTest : public ::testing::Test {
protected:
    void open(int apps, const json& settings) {
        container = openPanel(device, apps, settings);
        tileArea = container["subviews"][0];
    }
    std::vector<std::string> tileNames() {
        std::vector<std::string> names;
        for (const json& tile : tileArea["subviews"])
            names.push_back(tile["layer"]["name"].get<std::string>());
        return names;
    }
    double contentWidth() { return tileArea["contentSize"][0].get<double>(); }

    SimulatedDevice device;
    json container;
    json tileArea;
};

void expectXs(const std::vector<double>& xs, const std::vector<double>& expected) {
    // The sizes have to match before the loop, which indexes both lists by the length of the
    // first.
    ASSERT_EQ(xs.size(), expected.size());
    for (std::size_t i = 0; i < xs.size(); ++i)
        EXPECT_NEAR(xs[i], expected[i], 1e-6) << "tile " << i;
}

} // namespace

TEST_F(AppListTest, PagingPutsFourTilesOnEachPageAndOneDotPerPage) {
    open(6, {{"paging", true}});
    // The first page has tiles at 62.08, 200.16, 338.24 and 476.32. The fifth tile starts the
    // second page at 614.4 + 62.08 = 676.48, because each page keeps a gap at both of its edges.
    expectXs(tileXs(tileArea),
             {gap, gap + pitch, gap + 2 * pitch, gap + 3 * pitch, areaWidth + gap, areaWidth + gap + pitch});
    for (const json& tile : tileArea["subviews"]) {
        EXPECT_EQ(tile["frame"][1], 26);
        EXPECT_EQ(tile["frame"][3], 76 + 5);
    }
    EXPECT_NEAR(contentWidth(), 2 * areaWidth, 1e-6) << "two empty places end the content on the page";
    const json* dots = subviewTagged(container, 56);
    ASSERT_TRUE(dots);
    // As the last subview the dots lie in front of the tile area.
    EXPECT_EQ(container["subviews"].back()["tag"], 56);
    // Two dots make the strip 36 points wide, so it starts at (614.4 - 36) / 2 = 289.2.
    EXPECT_NEAR((*dots)["frame"][0].get<double>(), (areaWidth - 36) / 2, 1e-6);
    EXPECT_EQ((*dots)["frame"][2], 36);
    ASSERT_EQ((*dots)["subviews"].size(), 2u);
    EXPECT_EQ((*dots)["subviews"][1]["frame"], json({26.0, 2.5, 6.0, 6.0}));
    EXPECT_EQ((*dots)["subviews"][0]["backgroundColor"], json({1.0, 1.0, 1.0, 1.0}))
        << "the first page is lit";
    EXPECT_EQ((*dots)["subviews"][1]["backgroundColor"], json({0.5, 0.5, 0.5, 1.0}));
}

TEST_F(AppListTest, AFullSinglePageIsOnePointWiderThanTheArea) {
    open(4, {{"paging", true}});
    // Content that just fits leaves a scroll view no range to scroll in; the extra point gives a
    // single page a range of 1.
    EXPECT_NEAR(contentWidth(), areaWidth + 1, 1e-6);
    const json* dots = subviewTagged(container, 56);
    ASSERT_TRUE(dots);
    EXPECT_EQ((*dots)["frame"][2], 20);
}

TEST_F(AppListTest, WithoutPagingTheTilesRunOnInOneRow) {
    open(6, json::object());
    // Without pages there is no double gap after the fourth tile: the fifth stands at 62.08 + 4 x
    // 138.08 = 614.4, not at 676.48.
    expectXs(tileXs(tileArea),
             {gap, gap + pitch, gap + 2 * pitch, gap + 3 * pitch, gap + 4 * pitch, gap + 5 * pitch});
    EXPECT_EQ(tileArea["subviews"][0]["frame"][1], 18);
    // Six pitches and the closing gap come to 828.48 + 62.08 = 890.56.
    EXPECT_NEAR(contentWidth(), 6 * pitch + gap, 1e-6);
    EXPECT_FALSE(subviewTagged(container, 56));
}

// The amount is kept as json because the cases hold strings, numbers and an array.
struct AmountCase {
    const char* name;
    json amount;
    int perPage;
};

class AppListAmount : public ::testing::TestWithParam<AmountCase> {};

// An amount below 1, without a number or beyond the 8 tiles that fit reads as a missing one: 4 tiles a
// page on an iPad. Huge amounts once overflowed the gap's arithmetic.
TEST_P(AppListAmount, GivesTheTilesAcrossOnePage) {
    SimulatedDevice device;
    json container = openPanel(device, 3, {{"paging", true}, {"amount", GetParam().amount}});
    int perPage = GetParam().perPage;
    std::vector<double> xs = tileXs(container["subviews"][0]);
    ASSERT_EQ(xs.size(), 3u);
    // The first gap tells how many tiles a page is divided for: 2 give (614.4 - 152) / 3 = 154.13,
    // 4 give 62.08 and 8 give 6.4 / 9 = 0.71. Nine would need 684 points, more than the page has,
    // so that case falls back to 4.
    EXPECT_NEAR(xs.front(), (areaWidth - 76.0 * perPage) / (perPage + 1), 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Table, AppListAmount,
                         ::testing::Values(AmountCase{"Two", "2", 2}, AmountCase{"Zero", "0", 4},
                                           AmountCase{"Negative", "-3", 4}, AmountCase{"Letters", "abc", 4},
                                           AmountCase{"Array", json::array(), 4},
                                           AmountCase{"MostThatFit", "8", 8}, AmountCase{"BeyondFit", "9", 4},
                                           AmountCase{"IntMax", "2147483647", 4},
                                           AmountCase{"TwentyDigits", "99999999999999999999", 4},
                                           AmountCase{"IntMaxNumber", 2147483647, 4},
                                           AmountCase{"HugeReal", 1e300, 4}),
                         NamedCase());

TEST_F(AppListTest, BadgedAppsNewestFirstWithoutHiddenFrontOrIconlessApps) {
    // The apps named in the message at the end all get a badge in the script, so each is left out
    // for its own reason and not because it never had one. The badge of app1 is taken back with a
    // 0.
    device.simulator().setFixture(appsFixture(4));
    device.run(R"(settings {"enable": true, "org.example.app2": {"hide_perapp": true}}
boot
badge org.example.app1 1
badge org.example.app2 1
badge org.example.app3 1
badge org.example.app4 1
badge org.example.generic 1
badge com.apple.SiriViewService 1
badge org.example.app1 0
launch org.example.app3
tap-item
wait 1)");
    json overlay = device.dump("overlay");
    const json* panel = subviewTagged(overlay, 3);
    ASSERT_TRUE(panel);
    tileArea = (*subviewTagged(*panel, 1))["subviews"][0];
    EXPECT_THAT(tileNames(), ElementsAre("org.example.app4"))
        << "app1 lost its badge, app2 is hidden, app3 is in front, the generic icon and Siri never show";
}

struct SwitcherCase {
    const char* device;
    std::vector<std::string> tiles;
};

class AppListSwitcher : public ::testing::TestWithParam<SwitcherCase> {};

// Running-apps mode lists the app switcher; before iOS 8 only the entries whose app still runs.
TEST_P(AppListSwitcher, ListsTheSwitchersApps) {
    SimulatedDevice device;
    // The three apps tell the sources apart: run is in the switcher and runs, gone is only in the
    // switcher, and other runs without being in the switcher. As other is in neither expected
    // list, running alone does not earn a tile.
    device.simulator().setFixture({{"device", GetParam().device},
                                   {"apps",
                                    {{{"bundle", "org.example.run"}, {"running", true}},
                                     {{"bundle", "org.example.gone"}},
                                     {{"bundle", "org.example.other"}, {"running", true}}}},
                                   {"switcher", {"org.example.run", "org.example.gone"}}});
    device.run(std::string("device ") + GetParam().device + R"(
settings {"enable": true, "badge": true}
boot
tap-item
wait 1)");
    json overlay = device.dump("overlay");
    const json* panel = subviewTagged(overlay, 3);
    ASSERT_TRUE(panel);
    std::vector<std::string> names;
    for (const json& tile : (*subviewTagged(*panel, 1))["subviews"][0]["subviews"])
        names.push_back(tile["layer"]["name"].get<std::string>());
    EXPECT_EQ(names, GetParam().tiles);
}

// The device names contain a hyphen, which gtest does not take in a test name, so they pass
// through testName first.
INSTANTIATE_TEST_SUITE_P(Systems, AppListSwitcher,
                         ::testing::Values(SwitcherCase{"ipad-air2", {"org.example.run", "org.example.gone"}},
                                           SwitcherCase{"ipad2-ios7", {"org.example.run"}}),
                         [](const auto& info) { return testName(info.param.device); });
