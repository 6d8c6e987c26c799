/*
 * Closes tiles of the panel by touch on a simulated device and checks the layout once several
 * closes have run into each other. Each test opens the panel on a fixture of known size, notes the
 * views or positions it needs, starts the closes, then lets simulated time pass before it reads
 * the result.
 */
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// n apps, each badged, or each running with no badge at all.
json appsFixture(int apps, bool running) {
    json list = json::array();
    json switcher = json::array();
    for (int i = 1; i <= apps; ++i) {
        std::string bundle = "org.example.app" + std::to_string(i);
        json app = {{"bundle", bundle}};
        if (running) {
            app["running"] = true;
            app["pid"] = 300 + i;
            switcher.push_back(bundle);
        } else {
            app["badge"] = i;
        }
        list.push_back(app);
    }
    return {{"device", "ipad-air2"}, {"apps", list}, {"switcher", switcher}};
}

// Closing tiles by touch in ways that overlap: close icons tapped in quick succession, the menu's OK, the
// last page emptied.
class OverlappingClosesTest : public ::testing::Test {
protected:
    void open(int apps, const std::string& settings, bool running = false) {
        // The fixture must be set before the script boots the device. The count check at the end
        // returns only from this helper, so a test goes on after a failure here.
        device.simulator().setFixture(appsFixture(apps, running));
        device.run("settings " + settings + "\nboot\nwait 1");
        panel.openByTouch();
        device.run("wait 1");
        ASSERT_EQ(panel.tiles().size(), std::size_t(apps));
    }
    std::vector<CGFloat> xs() {
        std::vector<CGFloat> result;
        for (const auto& tile : panel.tiles())
            result.push_back(tile->frame().origin.x);
        return result;
    }
    // The index is looked up among the tiles present at the moment of the call, so the same number
    // can mean another tile after a close.
    Ref<UIView> closeIcon(std::size_t tile) { return PanelOpenCloseProbe::child(panel.tiles()[tile], -1); }
    Ref<UIView> dots() { return PanelOpenCloseProbe::child(panel.container(), 56); }

    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(OverlappingClosesTest, TwoCloseIconsTappedATenthApartLeaveTheTilesInAFreshLayout) {
    open(4, R"({"enable": true, "close": true})");
    std::vector<CGFloat> slots = xs();
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    panel.tapView(closeIcon(0));
    device.run("wait 0.1");
    panel.tapView(closeIcon(1));
    device.run("wait 2");
    ASSERT_EQ(panel.tiles().size(), 2u);
    // The old positions serve as the expected ones: with tile width and gap unchanged, the two
    // tiles left belong exactly where the first two of four stood.
    EXPECT_EQ(xs(), (std::vector<CGFloat>{slots[0], slots[1]})) << "no tile on another, no gap";
}

TEST_F(OverlappingClosesTest, OkLeavesTheEmptyTextAsTheOnePageOfThePanel) {
    open(4, R"({"enable": true, "paging": true})");
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    panel.tapView(PanelOpenCloseProbe::child(panel.container(), 102));
    device.run("wait 2");
    Ref<UIScrollView> area = panel.tileArea();
    ASSERT_EQ(area->subviews().size(), 1u) << "the empty text, once";
    EXPECT_EQ(area->contentSize().width, area->frame().size.width + 1) << "one page";
    EXPECT_TRUE(dots()->subviews().empty());
    // The content is one point wider than the area, so an offset of 1 is the furthest the text may
    // rest after this long drag.
    panel.dragView(area, -380, 0); // to the screen's left edge
    device.run("wait 2");
    EXPECT_LE(area->contentOffset().x, 1) << "the text cannot be scrolled away";
}

TEST_F(OverlappingClosesTest, ClosingTheOnlyTileOfTheLastPageMovesTheViewToTheNewLastPage) {
    // Four tiles fill a page, so the fifth stands alone on the second.
    open(5, R"({"enable": true, "paging": true})");
    Ref<UIScrollView> area = panel.tileArea();
    CGFloat page = area->frame().size.width;
    panel.dragView(area, -300, 0, 0.2);
    device.run("wait 2");
    ASSERT_EQ(area->contentOffset().x, page) << "on the second page";
    ASSERT_EQ(dots()->subviews()[1]->backgroundColor()->red(), 1) << "its dot lit";
    panel.dragView(panel.tiles().back(), 0, 70);
    device.run("wait 2");
    ASSERT_EQ(panel.tiles().size(), 4u);
    EXPECT_EQ(area->contentOffset().x, 0);
    ASSERT_EQ(dots()->subviews().size(), 1u);
    EXPECT_EQ(dots()->subviews()[0]->backgroundColor()->red(), 1) << "the page in view has its dot lit";
    // A scroll by code can leave the area scrolling, and tiles then spring back. This second drag
    // shows that the move to the first page has left no such state behind.
    panel.dragView(panel.tiles().front(), 0, 70);
    device.run("wait 2");
    EXPECT_EQ(panel.tiles().size(), 3u) << "tiles can still be dragged away";
}

TEST_F(OverlappingClosesTest, BeforeAnyBadgeHasBeenSeenEditModesCloseIconsHaveTheStockBadgeSize) {
    open(3, R"({"enable": true, "badge": true, "close": true})", true);
    ASSERT_EQ(panel.global<CGFloat>("badgeHeight"), 0) << "no app has a badge";
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    // A height of 24 gives a radius of 10, so the icon's frame is (-6, -6, 20, 20). Using the
    // recorded height of 0 instead would give a radius of -2.
    CGFloat r = (24 - 4) * 0.5;
    EXPECT_EQ(closeIcon(0)->frame(), CGRectMake(4 - r, 4 - r, 2 * r, 2 * r));
    std::string first = panel.tiles().front()->layer()->name();
    panel.tapView(closeIcon(0));
    device.run("wait 2");
    EXPECT_EQ(panel.tiles().size(), 2u);
    EXPECT_FALSE(panel.tile(first));
    EXPECT_EQ(panel.global<CGFloat>("badgeHeight"), 0) << "measuring the stock badge records nothing";
}
