#include "host/quartzcore/CALayer.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Twenty badged apps, four tiles a page: five pages. The panel lists the latest badged first, so the clock,
// seventh of the fixture, is the fourteenth tile, on the fourth page.
json appsFixture() {
    json list = json::array();
    for (int i = 1; i <= 20; ++i) {
        std::string bundle = i == 7 ? "com.apple.mobiletimer" : "org.example.app" + std::to_string(i);
        list.push_back({{"bundle", bundle}, {"badge", i}});
    }
    return {{"device", "ipad-air2"}, {"apps", list}};
}

// A panel of five pages, opened by a tap on the status item and paged by dragging across it as a finger
// does. Only the tiles within a page of the one in view have their views.
class DeferredTilesTest : public ::testing::Test {
protected:
    void open(const std::string& settings = R"({"enable": true, "paging": true})") {
        device.simulator().setFixture(appsFixture());
        device.run("settings " + settings + "\nboot\nwait 1\ntap-item\nwait 1");
        ASSERT_TRUE(probe.tileArea());
        ASSERT_EQ(probe.tiles().size(), 20u) << "every tile is in the area from the start";
    }
    Ref<UIView> tile(std::size_t index) { return probe.tiles().at(index); }
    bool built(std::size_t index) { return !tile(index)->subviews().empty(); }
    // One page on: a quick drag of half the area's width from its centre to the left.
    void nextPage() {
        probe.dragView(probe.tileArea(), -probe.tileArea()->bounds().size.width / 2, 0, 0.3);
        device.run("wait 1");
    }

    SimulatedDevice device;
    PanelOpenCloseProbe probe{device};
};

} // namespace

TEST_F(DeferredTilesTest, TilesGetTheirViewsAsScrollingBringsTheirPageNext) {
    open();
    for (std::size_t i = 0; i < 20; ++i) {
        const int app = 20 - int(i);
        EXPECT_EQ(tile(i)->layer()->name(),
                  app == 7 ? "com.apple.mobiletimer" : "org.example.app" + std::to_string(app));
        EXPECT_EQ(built(i), i < 8) << "tile " << i << ": the first page and its neighbour";
    }
    EXPECT_TRUE(tile(7)->viewWithTag(badgeTag)) << "a built tile is whole";
    nextPage();
    nextPage();
    ASSERT_NEAR(probe.tileArea()->contentOffset().x, 2 * probe.tileArea()->bounds().size.width, 1);
    for (std::size_t i = 0; i < 20; ++i)
        EXPECT_EQ(built(i), i < 16) << "tile " << i << ": built tiles stay built";
    EXPECT_EQ(tile(12)->viewWithTag(badgeTag)->layer()->name(), "8");
}

TEST_F(DeferredTilesTest, TheClockReachedLaterStartsItsHands) {
    open();
    ASSERT_EQ(tile(13)->tag(), clockTileTag) << "the shell carries the clock's tag";
    ASSERT_FALSE(tile(13)->viewWithTag(secondHandTag));
    nextPage();
    nextPage();
    Ref<UIView> hand = tile(13)->viewWithTag(secondHandTag);
    ASSERT_TRUE(hand);
    EXPECT_FALSE(hand->layer()->animationKeys().empty()) << "the second hand turns";
}

TEST_F(DeferredTilesTest, ATileSlidingNextToTheViewByACloseGetsItsViews) {
    open();
    ASSERT_FALSE(built(8));
    send<void>(UIApplication::sharedApplication(), "closeIcon:", id(tile(0)));
    device.run("wait 1");
    ASSERT_EQ(probe.tileArea()->subviews().size(), 19u);
    EXPECT_TRUE(built(7)) << "the ninth tile slid onto the second page";
    EXPECT_FALSE(built(8));
}

TEST_F(DeferredTilesTest, ATileReachedInEditModeShowsItsCloseIconOpen) {
    open(R"({"enable": true, "paging": true, "close": true})");
    Ref<UIView> first = tile(0);
    probe.pressView(first, 1);
    device.run("wait 1");
    ASSERT_TRUE(device.extension().at("isEditing").get<bool>());
    CGSize opened = first->viewWithTag(closeButtonTag)->frame().size;
    ASSERT_GT(opened.width, 0);
    nextPage();
    nextPage();
    ASSERT_TRUE(built(12));
    CGRect reached = tile(12)->viewWithTag(closeButtonTag)->frame();
    EXPECT_EQ(reached.size, opened);
    EXPECT_NEAR(tile(12)->viewWithTag(closeButtonTag)->layer()->cornerRadius(), opened.width / 2, 1e-9);
}
