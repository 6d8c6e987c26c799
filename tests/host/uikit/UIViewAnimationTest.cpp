/*
 * Steps the main run loop through view animations and checks three things: the model value, the
 * value the presentation layer shows, and when and with what flag the completion runs. Setting a
 * property inside an animation block changes the model at once and adds an animation to the layer,
 * which the presentation layer then follows. Time passes for these checks while the run loop runs,
 * so the order of runFor calls and expectations matters.
 */
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/uikit/UIView.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The box covers the top left 100 x 100 of the root, with its centre at (50, 50), the start value
// for the position tests.
struct Tree {
    Ref<UIView> root = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 400, 400));
    Ref<UIView> box = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 100, 100));
    Tree() { root->addSubview(box); }
};

// Reads the value on display at this moment, which differs from the view's own alpha while an
// animation runs.
CGFloat presentedOpacity(UIView& view) {
    return view.layer()->presentationLayer()->opacity();
}

} // namespace

TEST(UIViewAnimation, ModelChangesAtOncePresentationMovesAndCompletionFinishes) {
    Tree tree;
    // Empty means the completion has not run yet, which keeps that apart from having run with NO.
    std::optional<BOOL> finished;
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        1.0, 0, UIViewAnimationOptionCurveLinear,
        [&] {
            tree.box->setAlpha(0);
            tree.box->setCenter(CGPointMake(250, 50));
        },
        [&](BOOL done) { finished = done; });

    EXPECT_EQ(tree.box->alpha(), 0) << "the model takes the new value at once";
    EXPECT_EQ(tree.box->center(), CGPointMake(250, 50));
    // No run-loop time has passed, so the old opacity still shows although the model is already 0.
    EXPECT_EQ(presentedOpacity(*tree.box), 1);
    ASSERT_TRUE(tree.box->layer()->animationForKey("opacity"));
    ASSERT_TRUE(tree.box->layer()->animationForKey("position"));

    RunLoop::main().runFor(0.5);
    // Halfway through a linear second the opacity is 0.5 and x is 50 + 200 / 2 = 150. The narrow
    // tolerance needs runFor to advance the animation by exactly the time asked for.
    EXPECT_NEAR(presentedOpacity(*tree.box), 0.5, 1e-9);
    EXPECT_NEAR(tree.box->layer()->presentationLayer()->position().x, 150, 1e-9);
    EXPECT_FALSE(finished);

    RunLoop::main().runFor(0.5);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(*finished);
    EXPECT_FALSE(tree.box->layer()->hasAnimations()) << "finished view animations leave the layer";
    EXPECT_EQ(presentedOpacity(*tree.box), 0);
}

TEST(UIViewAnimation, InterruptedAnimationsCompleteUnfinished) {
    struct Case {
        const char* name;
        // Each case ends the opacity animation in its own way while it is a quarter done.
        std::function<void(UIView&)> interrupt;
    };
    const Case cases[] = {
        {"a newer animation of the same property",
         [](UIView& v) { UIView::animateWithDurationAnimations(0.2, [&] { v.setAlpha(1); }); }},
        {"a plain set of the property", [](UIView& v) { v.setAlpha(0.3); }},
        {"removeAllAnimations", [](UIView& v) { send<void>(v.layer(), "removeAllAnimations"); }},
    };
    for (const Case& c : cases) {
        Tree tree;
        std::optional<BOOL> finished;
        UIView::animateWithDurationAnimationsCompletion(
            1.0, [&] { tree.box->setAlpha(0); }, [&](BOOL done) { finished = done; });
        RunLoop::main().runFor(0.25);
        c.interrupt(*tree.box);
        EXPECT_FALSE(finished) << c.name << ": the completion never runs inside the interrupting call";
        // A short turn of the run loop is enough to deliver the completion, long before the full
        // second is over.
        RunLoop::main().runFor(0.01);
        ASSERT_TRUE(finished) << c.name;
        EXPECT_FALSE(*finished) << c.name;
    }
}

TEST(UIViewAnimation, OtherPropertiesAndDirectLayerAnimationsKeepRunning) {
    Tree tree;
    std::optional<BOOL> finished;
    UIView::animateWithDurationAnimationsCompletion(
        1.0, [&] { tree.box->setAlpha(0); }, [&](BOOL done) { finished = done; });
    // Set outside the block, so it applies directly and touches the position, not the opacity that
    // is animating.
    tree.box->setCenter(CGPointMake(10, 10));
    Ref<CABasicAnimation> radius = CABasicAnimation::withKeyPath("cornerRadius");
    radius->setToValue(CGFloat(8));
    // An animation added straight to the layer under another key must leave the view's animation
    // in place.
    tree.box->layer()->addAnimationForKey(radius, "cornerRadius");
    tree.box->setBackgroundColor(UIColor::redColor());
    RunLoop::main().runFor(1.0);
    ASSERT_TRUE(finished);
    EXPECT_TRUE(*finished) << "changing another property interrupts nothing";
}

TEST(UIViewAnimation, DelayHoldsTheOldValueAndEmptyBlocksStillComplete) {
    Tree tree;
    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        1.0, 0.5, UIViewAnimationOptionCurveLinear, [&] { tree.box->setAlpha(0); }, nullptr);
    // 0.4 seconds is still inside the delay of 0.5.
    RunLoop::main().runFor(0.4);
    EXPECT_EQ(presentedOpacity(*tree.box), 1) << "during the delay the old value shows";
    // Now 1.0 second has passed: 0.5 of delay and 0.5 of the animation, which is half of its
    // length.
    RunLoop::main().runFor(0.6);
    EXPECT_NEAR(presentedOpacity(*tree.box), 0.5, 1e-9);

    std::optional<BOOL> finished;
    UIView::animateWithDurationAnimationsCompletion(
        0.3, [] {}, [&](BOOL done) { finished = done; });
    EXPECT_FALSE(finished);
    // With nothing to animate there is nothing to wait for, so the completion comes with the
    // pending work, not after 0.3 seconds, but still not inside the call itself.
    RunLoop::main().runPending();
    ASSERT_TRUE(finished);
    EXPECT_TRUE(*finished);
}

TEST(UIViewAnimation, FrameAnimatesPositionAndBoundsAndAnimatingViewsTakeNoTouches) {
    Tree tree;
    // Growing from 100 to 200 moves the centre from 50 to 100 and changes the size, which is why
    // one frame change makes two animations.
    UIView::animateWithDurationAnimations(1.0, [&] { tree.box->setFrame(CGRectMake(0, 0, 200, 200)); });
    EXPECT_TRUE(tree.box->layer()->animationForKey("position"));
    EXPECT_TRUE(tree.box->layer()->animationForKey("bounds"));
    // The point lies in the box, but the animating box is passed over and the root behind it takes
    // the touch.
    EXPECT_EQ(tree.root->hitTestWithEvent(CGPointMake(50, 50), nullptr), tree.root);
    RunLoop::main().runFor(1.0);
    EXPECT_EQ(tree.root->hitTestWithEvent(CGPointMake(50, 50), nullptr), tree.box);

    UIView::animateWithDurationDelayOptionsAnimationsCompletion(
        1.0, 0, UIViewAnimationOptionAllowUserInteraction, [&] { tree.box->setAlpha(0.5); }, nullptr);
    // The box is animating again, yet the option lets it keep taking touches.
    EXPECT_EQ(tree.root->hitTestWithEvent(CGPointMake(50, 50), nullptr), tree.box);

    UIView::animateWithDurationAnimations(1.0, [&] { tree.root->setBackgroundColor(UIColor::blackColor()); });
    EXPECT_EQ(tree.root->hitTestWithEvent(CGPointMake(50, 50), nullptr), tree.box)
        << "the views inside an animating view still take touches";
    // This point is outside the box, and the root is itself animating, so no view is left to take
    // it.
    EXPECT_EQ(tree.root->hitTestWithEvent(CGPointMake(300, 300), nullptr), nullptr);
}
