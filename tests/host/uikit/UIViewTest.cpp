/*
 * Checks the geometry, tree order, tag search, hit testing and coordinate conversion of views,
 * mostly on small trees built by one helper. Frame, bounds and centre are treated as views of one
 * state, so a test sets one and reads the others. The list of subviews and the layer's sublayers
 * are two parallel orders that must agree after each insertion. Hit testing walks down from a
 * parent and falls back to it when no child accepts the point.
 */
#include "host/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// A tag of 0 is the default, so views that are not searched for need not name one.
Ref<UIView> makeView(CGRect frame, NSInteger tag = 0) {
    Ref<UIView> view = alloc<UIView>()->initWithFrame(frame);
    view->setTag(tag);
    return view;
}

} // namespace

TEST(UIView, FrameBoundsAndCenterDescribeOneGeometry) {
    Ref<UIView> view = makeView(CGRectMake(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), CGRectMake(0, 0, 100, 50));
    // The centre is the origin plus half the size: 10 + 50 and 20 + 25.
    EXPECT_EQ(view->center(), CGPointMake(60, 45));
    view->setCenter(CGPointMake(0, 0));
    EXPECT_EQ(view->frame(), CGRectMake(-50, -25, 100, 50));
    // The centre stays at (0, 0), so a size of 20 x 10 puts the origin at (-10, -5).
    view->setBounds(CGRectMake(0, 0, 20, 10));
    EXPECT_EQ(view->frame(), CGRectMake(-10, -5, 20, 10)) << "bounds change about the center";
}

TEST(UIView, FrameOfARotatedViewIsItsBoundingBox) {
    Ref<UIView> view = makeView(CGRectMake(0, 0, 768, 1024));
    view->setTransform(CGAffineTransformMakeRotation(M_PI_2));
    CGRect frame = view->frame();
    // Turning about the centre (384, 512) makes the box 1024 wide, so its left edge is at 384 -
    // 512 = -128.
    EXPECT_NEAR(frame.origin.x, -128, 1e-9);
    EXPECT_NEAR(frame.size.width, 1024, 1e-9);
    // Setting the frame of a quarter-turned view swaps its bounds, as a rotated window needs.
    view->setFrame(CGRectMake(0, 0, 768, 1024));
    EXPECT_NEAR(view->bounds().size.width, 1024, 1e-9);
    EXPECT_NEAR(view->bounds().size.height, 768, 1e-9);
    EXPECT_NEAR(view->center().x, 384, 1e-9);
}

TEST(UIView, AlphaIsClampedToTheUnitRange) {
    Ref<UIView> view = makeView(CGRectZero);
    const std::pair<CGFloat, CGFloat> cases[] = {{-0.5, 0}, {0.25, 0.25}, {1.5, 1}};
    for (auto [set, expected] : cases) {
        // Set and read by selector, so the registered methods are tested and not just the C++
        // ones.
        send<void>(view, "setAlpha:", set);
        EXPECT_EQ(send<CGFloat>(view, "alpha"), expected) << "set " << set;
    }
}

TEST(UIView, ViewWithTagSearchesDepthFirstFromTheReceiver) {
    Ref<UIView> root = makeView(CGRectZero, 7);
    Ref<UIView> first = makeView(CGRectZero, 1);
    Ref<UIView> deep = makeView(CGRectZero, 2);
    // Shares tag 2 with the deeper view, so the result shows which branch was searched first.
    Ref<UIView> second = makeView(CGRectZero, 2);
    root->addSubview(first);
    first->addSubview(deep);
    root->addSubview(second);
    // The receiver itself is part of the search.
    EXPECT_EQ(root->viewWithTag(7), root);
    EXPECT_EQ(root->viewWithTag(2), deep) << "the first subtree is searched before the next sibling";
    // The search goes down only: the view with tag 1 is a sibling and is not found from here.
    EXPECT_EQ(second->viewWithTag(1), nullptr);
    EXPECT_EQ(send<Ref<UIView>>(root, "viewWithTag:", NSInteger(1)), first);
}

TEST(UIView, SubviewOrderFollowsInsertionsAndKeepsLayersInStep) {
    Ref<UIView> root = makeView(CGRectZero);
    Ref<UIView> a = makeView(CGRectZero, 1), b = makeView(CGRectZero, 2), c = makeView(CGRectZero, 3);
    root->addSubview(a);
    root->addSubview(c);
    // The order is now a, b, c; bringing a to the front makes it b, c, a, with the front view
    // last.
    root->insertSubviewBelowSubview(b, c);
    root->bringSubviewToFront(a);
    ASSERT_EQ(root->subviews().size(), 3u);
    EXPECT_EQ(root->subviews()[0], b);
    EXPECT_EQ(root->subviews()[1], c);
    EXPECT_EQ(root->subviews()[2], a);
    // The layers must follow the same order, since they decide what is drawn on top.
    const auto& layers = root->layer()->sublayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0], b->layer());
    EXPECT_EQ(layers[2], a->layer());

    Ref<UIView> other = makeView(CGRectZero);
    other->addSubview(a);
    EXPECT_EQ(root->subviews().size(), 2u) << "adding a view takes it from its old superview";
    EXPECT_EQ(a->superview(), other);
    a->removeFromSuperview();
    EXPECT_FALSE(a->superview());
    EXPECT_TRUE(other->subviews().empty());
}

TEST(UIView, AnAddedSubviewLiesAboveLayersAddedDirectly) {
    Ref<UIView> root = makeView(CGRectZero);
    Ref<CALayer> gradient = CALayer::layer();
    // A layer without a view, so from here on indexes into subviews and sublayers no longer match.
    root->layer()->insertSublayerAtIndex(gradient, 0);
    Ref<UIView> label = makeView(CGRectZero, 1);
    root->addSubview(label);
    Ref<UIView> below = makeView(CGRectZero, 2);
    // Index 0 counts subviews, not layers. Used directly on the sublayers it would put the view
    // underneath the gradient.
    root->insertSubviewAtIndex(below, 0);
    const auto& layers = root->layer()->sublayers();
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0], gradient);
    EXPECT_EQ(layers[1], below->layer()) << "the bottom subview goes just below the one above it";
    EXPECT_EQ(layers[2], label->layer());
}

TEST(UIView, HitTestingSkipsViewsThatTakeNoTouches) {
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        bool hitsChild;
    };
    const Case cases[] = {
        {"plain", [](UIView&) {}, true},
        {"hidden", [](UIView& v) { v.setHidden(YES); }, false},
        {"alpha below 0.01", [](UIView& v) { v.setAlpha(0.009); }, false},
        {"alpha at 0.01", [](UIView& v) { v.setAlpha(0.01); }, true},
        {"interaction off", [](UIView& v) { send<void>(id(&v), "setUserInteractionEnabled:", NO); }, false},
        {"moved away from the point", [](UIView& v) { v.setFrame(CGRectMake(200, 200, 10, 10)); }, false},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so one change cannot carry over into the next.
        Ref<UIView> root = makeView(CGRectMake(0, 0, 100, 100));
        Ref<UIView> child = makeView(CGRectMake(10, 10, 20, 20));
        root->addSubview(child);
        c.change(*child);
        // The point lies in the child's square of 10 to 30; when the child refuses it, the root,
        // which also contains it, is the answer.
        Ref<UIView> hit = root->hitTestWithEvent(CGPointMake(15, 15), nullptr);
        EXPECT_EQ(hit, c.hitsChild ? child : root) << c.name;
    }
}

TEST(UIView, HitTestingIgnoresSubviewsOutsideTheBounds) {
    Ref<UIView> root = makeView(CGRectMake(0, 0, 100, 100));
    // Reaches from 50 to 150, so (120, 120) is inside the child but outside its parent.
    Ref<UIView> child = makeView(CGRectMake(50, 50, 100, 100));
    root->addSubview(child);
    EXPECT_EQ(root->hitTestWithEvent(CGPointMake(120, 120), nullptr), nullptr)
        << "a point outside the parent never reaches the part of a child that sticks out";
    EXPECT_EQ(root->hitTestWithEvent(CGPointMake(60, 60), nullptr), child);
}

TEST(UIView, PointsConvertThroughTransformsAndBoundsOrigins) {
    Ref<UIWindow> window = alloc<UIWindow>();
    window->initWithFrame(CGRectMake(0, 0, 768, 1024));
    Ref<UIView> scrolled = makeView(CGRectMake(100, 100, 200, 200));
    // An origin of 50 shifts the content left by 50, as scrolling does, while the frame stays
    // where it was because the size is unchanged.
    scrolled->setBounds(CGRectMake(50, 0, 200, 200));
    Ref<UIView> inner = makeView(CGRectMake(60, 10, 20, 20));
    window->addSubview(scrolled);
    scrolled->addSubview(inner);
    // Without a target view the result is in window coordinates: 100 + 60 - 50 = 110 across and
    // 100 + 10 = 110 down.
    EXPECT_EQ(inner->convertPointToView(CGPointZero, nullptr), CGPointMake(110, 110));
    // The reverse way: (115, 112) less the inner view's window origin of (110, 110) leaves (5, 2).
    EXPECT_EQ(inner->convertPointFromView(CGPointMake(115, 112), window), CGPointMake(5, 2));
    // The inner view finds its window through its superview, as it was not added to the window
    // directly.
    EXPECT_EQ(inner->window(), window);
}
