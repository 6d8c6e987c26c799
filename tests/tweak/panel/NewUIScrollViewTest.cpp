/*
 * Drives the tweak's scroll view with simulated drags and checks two things: its "scrolling" flag
 * and the page dots beside it. The fixture builds a small stand-alone tile area, so no panel has
 * to be opened. A drag that decelerates to rest recolours the dots if the "paging" setting is on,
 * whereas one released at rest leaves them alone. The last test checks when the area's pan may run
 * together with that of a tile.
 */
#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UIWindow.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

// A tile area as the panel lays it out: a NewUIScrollView of three pages of 400 points in a container
// that also holds the page dots (tag 56), dot 0 lit. The container sits at (100, 100) on the screen, in a
// window above everything else.
class NewUIScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.run("boot");
        buildTileArea();
    }

    // Can be called again within a test to start from page 0 with fresh dots. The earlier window
    // is hidden first, because it lies at the same place and level and could otherwise take the
    // touches.
    void buildTileArea() {
        if (window)
            window->setHidden(YES);
        window = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
        window->setWindowLevel(5000);
        Ref<UIView> container = alloc<UIView>()->initWithFrame(CGRectMake(100, 100, 400, 140));
        window->addSubview(container);

        // The class is looked up by name at run time, so the instance is made and initialized
        // through messages and then handled as a plain UIScrollView.
        area = cast<UIScrollView>(send<id>(objc_getClass("NewUIScrollView")->createInstance(),
                                           "initWithFrame:", CGRectMake(0, 0, 400, 100)));
        // Three pages of 400 points; the height of 0 leaves nothing to scroll vertically.
        area->setContentSize(CGSizeMake(1200, 0));
        container->addSubview(area);

        Ref<UIView> dots = alloc<UIView>()->initWithFrame(CGRectMake(166, 107, 52, 11));
        dots->setTag(56);
        for (NSInteger page = 0; page < 3; ++page) {
            Ref<UIView> dot = alloc<UIView>()->initWithFrame(CGRectMake(16 * page + 10, 2.5, 6, 6));
            // Each dot's tag is its page number, which litDot returns.
            dot->setTag(page);
            dot->setBackgroundColor(page == 0 ? UIColor::whiteColor() : UIColor::grayColor());
            dots->addSubview(dot);
        }
        container->addSubview(dots);
        window->setHidden(NO);
    }

    BOOL scrolling() { return send<BOOL>(area, "scrolling"); }
    // Runs the clock in small steps until the snap has ended, so that the dots' animations are caught
    // while they run.
    void settle() {
        // At most 100 steps, or one second of simulated time; a snap that never ends then fails
        // the check below instead of hanging the test.
        for (int step = 0; step < 100 && scrolling(); ++step)
            device.run("wait 0.01");
        EXPECT_FALSE(scrolling());
    }

    // The lit dot's index, or -1 when none or more than one is lit; each dot's colour is checked against
    // the highlight and gray.
    int litDot(const Ref<UIColor>& highlight) {
        // The first lit dot sets this to its tag and a second one to -2. The separate value keeps
        // a third lit dot from being taken for the first, as it would be if the count fell back to
        // -1.
        int lit = -1;
        for (const Ref<UIView>& dot : area->superview()->viewWithTag(56)->subviews()) {
            Ref<UIColor> colour = dot->backgroundColor();
            if (colour->isEqual(highlight))
                lit = lit == -1 ? int(dot->tag()) : -2;
            else
                EXPECT_TRUE(colour->isEqual(UIColor::grayColor())) << "dot " << dot->tag();
        }
        return lit < 0 ? -1 : lit;
    }

    // Gives one entry per dot in subview order, with -1 for a dot without a running colour
    // animation. Finished animations may be gone, so it has to be called soon after the dots
    // change.
    std::vector<double> dotAnimationDurations() {
        std::vector<double> durations;
        for (const Ref<UIView>& dot : area->superview()->viewWithTag(56)->subviews()) {
            Ref<CAAnimation> animation = dot->layer()->animationForKey("backgroundColor");
            durations.push_back(animation ? animation->duration() : -1);
        }
        return durations;
    }

    SimulatedDevice device;
    Ref<UIWindow> window;
    Ref<UIScrollView> area;
};

// A quick flick from right to left over the tile area.
const char* flickToTheNextPage = "drag 450 150 250 150 0.1";
// 150 points in 10 seconds: far too slow to decelerate once the finger lifts.
const char* slowDrag = "drag 450 150 300 150 10 50";

} // namespace

TEST_F(NewUIScrollViewTest, ItIsItsOwnDelegateAndStartsIdle) {
    EXPECT_EQ(area->delegate().get(), area.get());
    EXPECT_FALSE(scrolling());
}

TEST_F(NewUIScrollViewTest, AFlickThatComesToRestOnAPageLightsItsDot) {
    struct Case {
        const char* settings;
        double duration;
        const char* highlight;
    };
    // "fast" cuts the animation to a quarter, 0.25 / 4 = 0.0625 seconds, and "light" turns the lit
    // dot from white to black.
    for (const Case& c : {Case{R"({"paging": true, "fast": false, "light": false})", 0.25, "white"},
                          Case{R"({"paging": true, "fast": true, "light": false})", 0.0625, "white"},
                          Case{R"({"paging": true, "fast": false, "light": true})", 0.25, "black"}}) {
        SCOPED_TRACE(c.settings);
        buildTileArea();
        // Paging on the view makes it snap to pages; the "paging" setting written next decides
        // whether the dots follow. The two are independent.
        area->setPagingEnabled(YES);
        device.run(std::string("settings ") + c.settings);
        Ref<UIColor> highlight =
            std::string(c.highlight) == "white" ? UIColor::whiteColor() : UIColor::blackColor();

        device.run(flickToTheNextPage);
        // The flag drops when the finger lifts and rises again with the snap, so it is checked on
        // both sides of a short wait.
        EXPECT_FALSE(scrolling()) << "the drag has ended";
        device.run("wait 0.05");
        EXPECT_TRUE(scrolling()) << "snapping to the page";
        settle();
        EXPECT_EQ(area->contentOffset().x, 400);
        EXPECT_EQ(litDot(highlight), 1);
        // All three dots are animated, including the one whose colour stays gray.
        EXPECT_EQ(dotAnimationDurations(), std::vector<double>(3, c.duration));
    }
}

TEST_F(NewUIScrollViewTest, ADragReleasedWithoutDecelerationLeavesTheDots) {
    device.run(R"(settings {"paging": true})");
    device.run(slowDrag);
    // Paging is off on the view itself, so the offset stays where the finger left it, between two
    // pages. The bound of 100 is loose, as only a clear movement matters.
    EXPECT_GT(area->contentOffset().x, 100);
    EXPECT_FALSE(scrolling());
    EXPECT_EQ(litDot(UIColor::whiteColor()), 0);
    EXPECT_EQ(dotAnimationDurations(), std::vector<double>(3, -1));
}

TEST_F(NewUIScrollViewTest, WithoutPagingTheDotsAreNeverTouched) {
    // The view still snaps to page 1, but the "paging" setting is not given, so dot 0 stays lit.
    area->setPagingEnabled(YES);
    device.run(flickToTheNextPage);
    device.run("wait 0.05");
    settle();
    EXPECT_EQ(area->contentOffset().x, 400);
    EXPECT_EQ(litDot(UIColor::whiteColor()), 0);
    EXPECT_EQ(dotAnimationDurations(), std::vector<double>(3, -1));
}

TEST_F(NewUIScrollViewTest, AnOffsetBetweenPagesLightsThePageToItsLeft) {
    device.run(R"(settings {"paging": true})");
    // The page is the offset divided by 400 and rounded down: 790 / 400 = 1.975 gives 1, and 399.9
    // still gives 0.
    for (const auto& [offset, page] : {std::pair{790.0, 1}, {399.9, 0}, {800.0, 2}, {0.0, 0}}) {
        area->setContentOffset(CGPointMake(offset, 0));
        // The delegate method is called directly, because a real drag could not come to rest at
        // such exact offsets.
        send<void>(area, "scrollViewDidEndDecelerating:", id(area));
        EXPECT_EQ(litDot(UIColor::whiteColor()), page) << offset;
    }
}

TEST_F(NewUIScrollViewTest, AScrollByCodeCountsUntilTheNextDragEnds) {
    area->setContentOffset(CGPointMake(200, 0));
    EXPECT_TRUE(scrolling());
    device.run("wait 5");
    EXPECT_TRUE(scrolling()) << "nothing ends a scroll made by code";
    // The slow drag ends without deceleration, and that end is what clears the flag left by the
    // code's scroll.
    device.run(slowDrag);
    EXPECT_FALSE(scrolling());
}

TEST_F(NewUIScrollViewTest,
       ASidewaysDragOverATileScrollsTheAreaOnlyWhenASwipeControllerLetsThePansRunTogether) {
    struct Case {
        bool withSwipeController;
        bool areaScrolls;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.withSwipeController ? "swipeController" : "no delegate");
        buildTileArea();
        Ref<UIView> tile = alloc<UIView>()->initWithFrame(CGRectMake(20, 10, 80, 80));
        area->addSubview(tile);
        Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
        // Made in both passes, so that the delegate is the only thing that differs between them.
        id controller = objc_getClass("swipeController")->createInstance();
        if (c.withSwipeController)
            pan->setDelegate(controller);
        tile->addGestureRecognizer(pan);

        // Sideways over the tile: its own pan always runs, being the deepest; the area's runs beside it
        // only when the delegate allows.
        UIEventDispatcher& touches = UIEventDispatcher::shared();
        // The container starts at (100, 100) and the tile at (20, 10) inside it, so on the screen
        // the tile covers 120 to 200 by 110 to 190, with this point at its centre.
        touches.touchDown(CGPointMake(160, 150));
        // Ten moves of 8 points take the finger from x = 160 to 80. The touches are sent one by
        // one because the states below must be read while the finger is still down.
        for (int step = 1; step <= 10; ++step) {
            RunLoop::main().runFor(0.02);
            touches.touchMove(CGPointMake(160 - 8 * step, 150));
        }
        EXPECT_EQ(area->isDragging(), c.areaScrolls);
        EXPECT_EQ(area->contentOffset().x > 0, c.areaScrolls);
        EXPECT_EQ(pan->state(), UIGestureRecognizerStateChanged);
        // The finger is lifted and the clock run on, so that no touch or movement carries over
        // into the next pass.
        touches.touchUp(CGPointMake(80, 150));
        device.run("wait 1");
    }
}
