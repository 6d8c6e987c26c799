/*
 * Closes tiles of a paged panel by sending the closeIcon: message and checks how the rest is laid
 * out again: pages, dots, content width and the badge list. The view helpers search the window
 * tree anew at every call, so a test sees the state after the last wait and not a view kept from
 * earlier. The panel must be open before a test asks for the dots or closes a tile.
 */
#include "host/uikit/UIApplication.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tweak/ExtensionInterface.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

constexpr double pageWidth = 614.4;

json badgedAppsFixture(int apps) {
    json list = json::array();
    for (int i = 1; i <= apps; ++i)
        list.push_back({{"bundle", "org.example.app" + std::to_string(i)}, {"badge", i}});
    return {{"device", "ipad-air2"}, {"apps", list}};
}

// A panel open in paging mode with the fixture's badged apps; tiles are closed the way the tile actions
// close them, and the re-layout runs when their slide ends.
class AppListRelayoutTest : public ::testing::Test {
protected:
    void open(int apps) {
        device.simulator().setFixture(badgedAppsFixture(apps));
        device.run(R"(settings {"enable": true, "paging": true}
boot
tap-item
wait 1)");
    }
    Ref<UIView> container() {
        // The panel sits in a window at the overlay level, and its container carries tag 1. While
        // no panel is up the search ends in nullptr.
        for (const auto& window : UIWindow::allWindows()) {
            if (Ref<UIView> panel =
                    window->windowLevel() == overlayWindowLevel ? window->viewWithTag(panelTag) : nullptr)
                return panel->viewWithTag(1);
        }
        return nullptr;
    }
    Ref<UIScrollView> tileArea() {
        Ref<UIView> found = container();
        // The scroll area has to be the container's first subview, as nothing else identifies it
        // here.
        return found ? cast<UIScrollView>(found->subviews().front()) : nullptr;
    }
    Ref<UIView> dots() {
        for (const auto& view : container()->subviews()) {
            if (view->tag() == 56)
                return view;
        }
        return nullptr;
    }
    void closeTile(std::size_t index) {
        Ref<UIScrollView> area = tileArea();
        ASSERT_TRUE(area);
        ASSERT_LT(index, area->subviews().size());
        // The tile itself is the argument. Without the wait the slide would not have ended and the
        // new layout would not have run yet.
        send<void>(UIApplication::sharedApplication(), "closeIcon:", id(area->subviews()[index]));
        device.run("wait 1");
    }
    std::vector<std::string> datas() {
        return device.extension().at("datas").get<std::vector<std::string>>();
    }

    SimulatedDevice device;
};

} // namespace

TEST_F(AppListRelayoutTest, ClosingTheFifthOfFiveDropsTheSecondPageAndItsDot) {
    open(5);
    ASSERT_TRUE(dots());
    ASSERT_EQ(dots()->subviews().size(), 2u);
    closeTile(4);
    ASSERT_EQ(tileArea()->subviews().size(), 4u);
    ASSERT_EQ(dots()->subviews().size(), 1u);
    EXPECT_EQ(dots()->subviews()[0]->tag(), 0) << "the last dot goes";
    // One dot takes a strip of 20 points and two take 36, so with one left the strip starts at
    // (614.4 - 20) / 2 = 297.2.
    EXPECT_NEAR(dots()->frame().size.width, 20, 1e-9);
    EXPECT_NEAR(dots()->frame().origin.x, (pageWidth - 20) / 2, 1e-6) << "centred again";
    EXPECT_NEAR(tileArea()->contentSize().width, pageWidth + 1, 1e-6);
}

TEST_F(AppListRelayoutTest, ClosingAMiddleTileKeepsThePagesThatStillHoldTiles) {
    open(6);
    closeTile(2);
    EXPECT_EQ(tileArea()->subviews().size(), 5u);
    EXPECT_EQ(dots()->subviews().size(), 2u) << "five tiles still fill two pages";
    EXPECT_NEAR(dots()->frame().size.width, 36, 1e-9);
    // Two pages are exactly 1228.8 points wide. The extra point that a single page gets is absent
    // here.
    EXPECT_NEAR(tileArea()->contentSize().width, 2 * pageWidth, 1e-6);
}

TEST_F(AppListRelayoutTest, ClosingTheLastTileShowsTheEmptyTextAndEmptiesTheBadgeList) {
    open(1);
    closeTile(0);
    Ref<UIScrollView> area = tileArea();
    ASSERT_EQ(area->subviews().size(), 1u);
    Ref<UILabel> label = cast<UILabel>(area->subviews()[0]);
    ASSERT_TRUE(label) << "the empty text";
    EXPECT_EQ(label->alpha(), 1);
    // The strip stays in the container with nothing in it, so dots() still finds it.
    EXPECT_EQ(dots()->subviews().size(), 0u) << "no page, no dot";
    EXPECT_TRUE(datas().empty());
    EXPECT_NEAR(area->contentSize().width, pageWidth + 1, 1e-6);
}
