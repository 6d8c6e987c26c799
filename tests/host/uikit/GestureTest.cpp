/*
 * Drives synthetic touches through the shared event dispatcher and checks which recognisers,
 * controls and scroll views answer. A probe object acts as target and delegate: it writes taps,
 * presses, swipes and button releases as strings into one list, so a test compares that list to
 * learn what fired and in which order. The fixture gives each test a visible window and a new
 * probe. Views must be in that window before a touch is sent, and the main run loop is run where a
 * deceleration or a gap between gestures needs time to pass.
 */
#include "host/foundation/RunLoop.h"
#include "host/uikit/UIButton.h"
#include "host/uikit/UIEventDispatcher.h"
#include "host/uikit/UILongPressGestureRecognizer.h"
#include "host/uikit/UIPanGestureRecognizer.h"
#include "host/uikit/UIScrollView.h"
#include "host/uikit/UISwipeGestureRecognizer.h"
#include "host/uikit/UITapGestureRecognizer.h"

#include <gtest/gtest.h>

namespace {

// Records the actions it receives, and lets any two recognisers run together when asked.
class GestureProbe : public NSObject {
    TRIVELA_OBJECT(GestureProbe, NSObject)
public:
    void tapped(const id&) { events.push_back("tap"); }
    void pressed(const id& sender) {
        // The state goes into the string as its enum number, so began is recorded as "press:1" and
        // ended as "press:3".
        events.push_back("press:" + std::to_string(cast<UIGestureRecognizer>(sender)->state()));
    }
    void swiped(const id&) { events.push_back("swipe"); }
    void buttonUp() { events.push_back("button"); }
    // A pan that follows the finger vertically, and stops the scroll view while it does.
    void panned(const id& sender) {
        // Works on the view the pan is attached to, whose superview must be a UIScrollView because
        // it is cast to one below.
        Ref<UIPanGestureRecognizer> pan = cast<UIPanGestureRecognizer>(sender);
        Ref<UIView> view = pan->view();
        // The translation counts from the start of the pan, not from the last call, so the
        // starting height is kept once and added to it each time. A tile at 50 dragged by 60 lands
        // on 110.
        if (pan->state() == UIGestureRecognizerStateBegan)
            startY = view->frame().origin.y;
        // Measured in the superview's coordinates, because the view itself moves during the pan
        // and would be a shifting reference.
        CGPoint t = pan->translationInView(view->superview());
        if (t.y != 0)
            cast<UIScrollView>(view->superview().get())->setScrollEnabled(NO);
        // Only the y origin changes; x and the size are put back as they were.
        CGRect f = view->frame();
        view->setFrame(CGRectMake(f.origin.x, startY + t.y, f.size.width, f.size.height));
        if (pan->state() == UIGestureRecognizerStateEnded)
            cast<UIScrollView>(view->superview().get())->setScrollEnabled(YES);
    }
    // Answers yes for every pair, so the tile's pan may run alongside the scroll view's own
    // gesture instead of one shutting out the other.
    BOOL simultaneously(const id&, const id&) const { return YES; }
    void scrolled(const id&) { ++scrolls; }
    void endedDecelerating(const id&) { events.push_back("decelerated"); }

    std::vector<std::string> events;
    int scrolls = 0;
    CGFloat startY = 0;
};

} // namespace

// Binds each selector string to a member function. Targets and delegates are called by these
// names, so a string must match what the tests pass and what the scroll view sends; a trailing
// colon stands for an argument, which buttonUp does not take.
TRIVELA_CLASS(GestureProbe, [](ClassBuilder<GestureProbe>& cls) {
    cls.method<&GestureProbe::tapped>("tapped:");
    cls.method<&GestureProbe::pressed>("pressed:");
    cls.method<&GestureProbe::swiped>("swiped:");
    cls.method<&GestureProbe::buttonUp>("buttonUp");
    cls.method<&GestureProbe::panned>("panned:");
    cls.method<&GestureProbe::simultaneously>(
        "gestureRecognizer:shouldRecognizeSimultaneouslyWithGestureRecognizer:");
    cls.method<&GestureProbe::scrolled>("scrollViewDidScroll:");
    cls.method<&GestureProbe::endedDecelerating>("scrollViewDidEndDecelerating:");
});

namespace {

class Gestures : public ::testing::Test {
protected:
    void SetUp() override {
        // Covers the whole 768 by 1024 area, so the points used in the tests fall inside it.
        window = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
        send<void>(window, "setHidden:", NO);
    }

    UIEventDispatcher& touches() { return UIEventDispatcher::shared(); }

    Ref<UIWindow> window;
    // The framework builds a new fixture for each test, so events and scrolls start empty and at
    // zero.
    Ref<GestureProbe> probe = alloc<GestureProbe>();
};

} // namespace

TEST_F(Gestures, LongPressWaitingForATapTellsTheTwoApart) {
    Ref<UIView> tile = alloc<UIView>()->initWithFrame(CGRectMake(100, 100, 100, 100));
    window->addSubview(tile);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(probe, "tapped:");
    Ref<UILongPressGestureRecognizer> press = alloc<UILongPressGestureRecognizer>();
    press->initWithTargetAction(probe, "pressed:");
    // The limit lies between the two touches below: 0.05 seconds is too short for a press and 1.0
    // is long enough.
    press->setMinimumPressDuration(0.1);
    // Makes the long press wait until the tap has failed, so one touch cannot fire both.
    press->requireGestureRecognizerToFail(tap);
    tile->addGestureRecognizer(tap);
    tile->addGestureRecognizer(press);

    touches().press(CGPointMake(150, 150), 0.05);
    EXPECT_EQ(probe->events, std::vector<std::string>{"tap"}) << "a quick tap fires only the tap";

    // Clears the first gesture's record so the next comparison sees the held touch alone.
    probe->events.clear();
    RunLoop::main().runFor(1);
    touches().press(CGPointMake(150, 150), 1.0);
    // 1 is began and 3 is ended; no changed state comes between them, as the finger stays on one
    // point.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"press:1", "press:3"}))
        << "a held touch only the long press";
    EXPECT_EQ(tap->state(), UIGestureRecognizerStatePossible) << "both are ready for the next gesture";
    EXPECT_EQ(press->state(), UIGestureRecognizerStatePossible);
}

TEST_F(Gestures, PanInsideAPagingScrollViewMovesTheViewOrScrollsAndSnaps) {
    Ref<UIScrollView> scroll = alloc<UIScrollView>()->initWithFrame(CGRectMake(0, 0, 300, 200));
    // Three pages of 300 points side by side, and no room to scroll vertically.
    scroll->setContentSize(CGSizeMake(900, 200));
    scroll->setPagingEnabled(YES);
    // The probe is the delegate of both the scroll view and the pan, so it counts scroll reports
    // and also decides on simultaneous recognition.
    scroll->setDelegate(probe);
    window->addSubview(scroll);
    Ref<UIView> tile = alloc<UIView>()->initWithFrame(CGRectMake(100, 50, 100, 100));
    scroll->addSubview(tile);
    Ref<UIPanGestureRecognizer> pan = alloc<UIPanGestureRecognizer>();
    pan->initWithTargetAction(probe, "panned:");
    pan->setDelegate(probe);
    tile->addGestureRecognizer(pan);

    // The finger goes down 60 points, which takes the tile from y 50 to 110.
    touches().drag(CGPointMake(150, 100), CGPointMake(150, 160), 0.3);
    EXPECT_EQ(tile->frame().origin.y, 110) << "a vertical pan moves the view";
    EXPECT_EQ(scroll->contentOffset(), CGPointZero);
    // Moving vertically switched scrolling off; the ended state must have switched it on again, or
    // the next drag could not scroll.
    EXPECT_TRUE(scroll->isScrollEnabled());

    tile->setFrame(CGRectMake(100, 50, 100, 100));
    // Starts at x 250, beside the tile's 100 to 200, and moves 200 points left within the first
    // page's height.
    touches().drag(CGPointMake(250, 100), CGPointMake(50, 100), 0.3);
    EXPECT_GT(scroll->contentOffset().x, 150) << "the content follows the finger";
    EXPECT_EQ(tile->frame().origin.y, 50) << "a horizontal pan leaves the view's height alone";
    // Gives the deceleration time to finish. Of the page offsets 0, 300 and 600, the one nearest
    // to a drag of about 200 is 300.
    RunLoop::main().runFor(1);
    EXPECT_EQ(scroll->contentOffset(), CGPointMake(300, 0)) << "and the scroll view snaps to a page";
    EXPECT_EQ(probe->events, std::vector<std::string>{"decelerated"});
    EXPECT_GT(probe->scrolls, 2);
}

TEST_F(Gestures, SetContentOffsetByCodeReportsAScroll) {
    Ref<UIScrollView> scroll = alloc<UIScrollView>()->initWithFrame(CGRectMake(0, 0, 300, 200));
    scroll->setDelegate(probe);
    // Sent by selector, the way app code would reach it, and it must notify the delegate exactly
    // once.
    send<void>(scroll, "setContentOffset:", CGPointMake(40, 0));
    EXPECT_EQ(probe->scrolls, 1);
    // The content offset and the origin of the bounds are the same value.
    EXPECT_EQ(scroll->bounds().origin, CGPointMake(40, 0));
}

TEST_F(Gestures, ButtonsSendTheirActionsPerControlEvent) {
    Ref<UIButton> button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(CGRectMake(10, 10, 100, 40));
    // Three different strings tell the sources apart: "button" for the release inside, "tap" for
    // the touch down, and "swipe" for the container's recogniser, which is expected to stay
    // silent.
    button->addTargetActionForControlEvents(probe, "buttonUp", UIControlEventTouchUpInside);
    button->addTargetActionForControlEvents(probe, "tapped:", UIControlEventTouchDown);
    Ref<UIView> container = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 300, 300));
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(probe, "swiped:");
    container->addGestureRecognizer(tap);
    container->addSubview(button);
    window->addSubview(container);

    touches().tap(CGPointMake(50, 30));
    EXPECT_EQ(probe->events, (std::vector<std::string>{"tap", "button"}))
        << "touch down, then up inside; the container's tap gives way to the button";
    probe->events.clear();
    // The button ends at y 50 and the finger lifts at y 300, so the touch down still reports but
    // the release does not.
    touches().drag(CGPointMake(50, 30), CGPointMake(50, 300), 0.2);
    EXPECT_EQ(probe->events, std::vector<std::string>{"tap"}) << "released far outside: no touch-up-inside";
}

TEST_F(Gestures, SwipeNeedsDistanceInItsDirection) {
    Ref<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 400, 400));
    window->addSubview(view);
    Ref<UISwipeGestureRecognizer> swipe = alloc<UISwipeGestureRecognizer>();
    swipe->initWithTargetAction(probe, "swiped:");
    swipe->setDirection(UISwipeGestureRecognizerDirectionLeft);
    view->addGestureRecognizer(swipe);
    // Three drags of which one counts: 20 points right is short and the wrong way, 200 left
    // qualifies, and 200 right is long enough but the wrong way.
    touches().drag(CGPointMake(300, 200), CGPointMake(320, 200), 0.1);
    touches().drag(CGPointMake(300, 200), CGPointMake(100, 200), 0.1);
    touches().drag(CGPointMake(100, 200), CGPointMake(300, 200), 0.1);
    EXPECT_EQ(probe->events, std::vector<std::string>{"swipe"});
}

TEST_F(Gestures, TouchesReachTheTopmostWindowThatTakesThem) {
    Ref<UIWindow> overlay = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    // One level above the status bar puts the overlay over the fixture's window, which keeps its
    // default level.
    overlay->setWindowLevel(UIWindowLevelStatusBar + 1);
    send<void>(overlay, "setHidden:", NO);
    Ref<UIView> below = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    window->addSubview(below);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(probe, "tapped:");
    below->addGestureRecognizer(tap);

    send<void>(overlay, "setUserInteractionEnabled:", NO);
    touches().tap(CGPointMake(10, 10));
    EXPECT_EQ(probe->events.size(), 1u) << "an overlay that takes no touches lets them through";
    send<void>(overlay, "setUserInteractionEnabled:", YES);
    touches().tap(CGPointMake(10, 10));
    // The count stays at 1 because the second tap ended in the overlay and did not reach the view
    // below.
    EXPECT_EQ(probe->events.size(), 1u) << "the higher window takes them once it does";
    // The list runs from the lowest level to the highest, so the front window is last.
    EXPECT_EQ(UIWindow::windowsByLevel().back(), overlay);
}
