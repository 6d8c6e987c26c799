/*
 * Boots the simulated device named by each case, optionally with a dock built for that case, and
 * reads icon frames from the JSON dump of the home screen. The dock is walked from left to right,
 * each icon being compared with the edge of the one before it, with the screen's width and with
 * the first icon of the first page.
 */
#include "tests/support/SimulatedDevice.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>

// The dock's whole row lies on the screen, its icons as large as on a page, on every device.

namespace {

using nlohmann::json;

struct DockCase {
    const char* name;
    const char* device;
    int icons; // 0: the device's own dock; at most 4 on an iPhone, 6 on an iPad
    double screenWidth;
};

// Lists one more app than the dock holds, so that an icon is left for the page to compare sizes
// with: 6 gives seven apps, six of them docked.
json fixtureWithDock(int icons) {
    json apps = json::array({{{"bundle", "org.example.onAPage"}, {"name", "On a page"}}}),
         dock = json::array();
    for (int index = 0; index < icons; ++index) {
        const std::string bundle = "org.example.app" + std::to_string(index);
        apps.push_back({{"bundle", bundle}, {"name", "App " + std::to_string(index)}});
        dock.push_back(bundle);
    }
    return {{"apps", apps}, {"dock", dock}};
}

class DockLayout : public testing::TestWithParam<DockCase> {};

TEST_P(DockLayout, EveryIconIsOnScreenSideBySideAtItsSize) {
    const DockCase& dock = GetParam();
    SimulatedDevice device;
    device.run(std::string("device ") + dock.device);
    // The device is chosen before this and booted after it, as a fixture has to be in place by
    // boot.
    if (dock.icons > 0)
        device.simulator().setFixture(fixtureWithDock(dock.icons));
    device.run("boot\nwait 1");
    const json home = device.dump("home");
    const json& icons = home["dock"];
    ASSERT_EQ(icons.size(), std::size_t(dock.icons > 0 ? dock.icons : 4));
    ASSERT_FALSE(home["pages"].empty() || home["pages"][0].empty());
    const json& onAPage = home["pages"][0][0]["frame"];
    // Right edge of the previous icon. Starting from 0, the first comparison also proves that the
    // row does not begin left of the screen.
    double right = 0;
    for (const json& icon : icons) {
        const double x = icon["frame"][0], width = icon["frame"][2], height = icon["frame"][3];
        EXPECT_GE(x, right) << icon["frame"].dump();
        EXPECT_LE(x + width, dock.screenWidth) << icon["frame"].dump();
        EXPECT_EQ(width, onAPage[2]);
        EXPECT_EQ(height, onAPage[3]);
        right = x + width;
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, DockLayout,
                         testing::Values(DockCase{"IPhoneOwnDock", "iphone5s", 0, 320},
                                         DockCase{"IPadSixIcons", "ipad-air2", 6, 768}),
                         NamedCase());

} // namespace
