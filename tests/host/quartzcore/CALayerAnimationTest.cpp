/*
 * Adds animations to layers and checks three things: which keys stay, what the delegate hears, and
 * what a presentation layer shows at a given time. Presentation values are asked for at a time
 * computed from the main run loop's clock, without running the loop. Removal and delegate calls
 * are checked only after the loop has run past the animations' ends. An animation is fully set up
 * before it is added, because the layer runs a copy.
 */
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A delegate that keeps the finished flag of each stop in order of arrival. It does not note which
// animation stopped, so tests tell the stops apart by flag and count.
class StopRecorder : public NSObject {
    TRIVELA_OBJECT(StopRecorder, NSObject)
public:
    void animationDidStopFinished(const id&, BOOL finished) { stops.push_back(finished); }
    std::vector<BOOL> stops;
};

} // namespace

// Binds the C++ method to the selector Core Animation sends its delegate when an animation ends.
TRIVELA_CLASS(StopRecorder, [](ClassBuilder<StopRecorder>& cls) {
    cls.method<&StopRecorder::animationDidStopFinished>("animationDidStop:finished:");
});

namespace {

// Sets the key path, both end values and the duration only. Repeats, autoreversing, fill mode and
// delegate keep their defaults unless a test sets them before adding the animation.
Ref<CABasicAnimation> basic(const std::string& keyPath, CAValue from, CAValue to, double duration) {
    Ref<CABasicAnimation> animation = CABasicAnimation::withKeyPath(keyPath);
    animation->setFromValue(from);
    animation->setToValue(to);
    animation->setDuration(duration);
    return animation;
}

} // namespace

TEST(CALayerAnimation, AnAnimationUnderATakenKeyReplacesTheOldOne) {
    Ref<CALayer> layer = CALayer::layer();
    Ref<StopRecorder> recorder = alloc<StopRecorder>();
    Ref<CABasicAnimation> first = basic("opacity", CGFloat(1), CGFloat(0), 1);
    first->setDelegate(recorder);
    layer->addAnimationForKey(first, "fade");
    Ref<CAAnimation> running = layer->animationForKey("fade");
    EXPECT_NE(running, first) << "the layer runs a copy";
    // The second animation has no delegate, so the single NO recorded below can only come from the
    // first, cut off by its replacement.
    layer->addAnimationForKey(basic("opacity", CGFloat(0), CGFloat(1), 1), "fade");
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"fade"});
    RunLoop::main().runFor(2);
    EXPECT_EQ(recorder->stops, std::vector<BOOL>{NO});
}

// The layer runs its own animation: what the caller still holds, strongly or weakly, may change after
// the addition without changing what shows.
TEST(CALayerAnimation, ChangesToAnAddedAnimationDoNotReachTheLayer) {
    for (bool keepStrongly : {true, false}) {
        Ref<CALayer> layer = CALayer::layer();
        Ref<CAAnimation> animation = basic("cornerRadius", CGFloat(0), CGFloat(10), 1);
        Weak<CABasicAnimation> weakly(cast<CABasicAnimation>(animation.get()));
        Ref<CAAnimation> strongly = keepStrongly ? animation : nullptr;
        // Moving hands over the test's first reference, so that in the weak round nothing outside
        // the layer holds the animation on purpose.
        layer->addAnimationForKey(std::move(animation), "radius");
        // Held only weakly, the caller's animation is gone, unless the layer runs it.
        if (Ref<CABasicAnimation> stillThere = weakly.lock())
            stillThere->setToValue(CGFloat(100));
        // Half of the way from 0 to 10 is 5. Had the later change to 100 reached the layer, 50
        // would show.
        double half = RunLoop::main().now() + 0.5;
        EXPECT_NEAR(layer->presentationLayerAtTime(half)->cornerRadius(), 5, 1e-9)
            << (keepStrongly ? "kept strongly" : "kept weakly");
    }
}

TEST(CALayerAnimation, PresentationFollowsTimingRepeatsAndFillModes) {
    struct Case {
        const char* name;
        float repeatCount;
        bool autoreverses;
        std::string fillMode;
        bool removedOnCompletion;
        double at;
        double expected; // NAN: the model value shows
    };
    // Each pass lasts one second from 0 to 10. At 1.25 the second pass is a quarter through,
    // giving 2.5; with autoreversing, 1.5 is half-way back, giving 5. A repeat count of 0 still
    // plays one pass.
    const Case cases[] = {
        {"half-way", 0, false, kCAFillModeRemoved, true, 0.5, 5},
        {"second pass of two", 2, false, kCAFillModeRemoved, true, 1.25, 2.5},
        {"coming back", 1, true, kCAFillModeRemoved, true, 1.5, 5},
        {"endless", HUGE_VALF, false, kCAFillModeRemoved, true, 100.5, 5},
        {"after the end", 0, false, kCAFillModeRemoved, true, 1.5, NAN},
        {"held by a forward fill", 0, false, kCAFillModeForwards, false, 1.5, 10},
        {"kept but not filled", 0, false, kCAFillModeRemoved, false, 1.5, NAN},
    };
    for (const Case& c : cases) {
        Ref<CALayer> layer = CALayer::layer();
        // The model value 3 is none of the values the cases expect from the animation, so a result
        // of 3 means that the model shows.
        layer->setCornerRadius(3);
        Ref<CABasicAnimation> animation = basic("cornerRadius", CGFloat(0), CGFloat(10), 1);
        animation->setRepeatCount(c.repeatCount);
        animation->setAutoreverses(c.autoreverses);
        animation->setFillMode(c.fillMode);
        animation->setRemovedOnCompletion(c.removedOnCompletion);
        double start = RunLoop::main().now();
        layer->addAnimationForKey(animation, "radius");
        // The run loop has not run since the addition, so the ended cases depend on the time asked
        // for and not on the animation having been removed.
        double shown = layer->presentationLayerAtTime(start + c.at)->cornerRadius();
        // NAN is unequal even to itself, so it has to be found with isnan and swapped for the
        // model's 3 before comparing.
        EXPECT_NEAR(shown, std::isnan(c.expected) ? 3.0 : c.expected, 1e-9) << c.name;
    }
}

TEST(CALayerAnimation, FinishedAnimationsAreRemovedAndReportedOnce) {
    Ref<CALayer> layer = CALayer::layer();
    Ref<StopRecorder> recorder = alloc<StopRecorder>();
    Ref<CABasicAnimation> kept = basic("opacity", CGFloat(0), CGFloat(1), 0.5);
    // Stays under its key after its end at 0.5, but still reports its stop like the other one.
    kept->setRemovedOnCompletion(NO);
    kept->setDelegate(recorder);
    Ref<CABasicAnimation> removed = basic("cornerRadius", CGFloat(0), CGFloat(1), 0.5);
    removed->setDelegate(recorder);
    layer->addAnimationForKey(kept, "kept");
    layer->addAnimationForKey(removed, "removed");
    RunLoop::main().runFor(1);
    EXPECT_EQ(layer->animationKeys(), std::vector<std::string>{"kept"});
    layer->removeAllAnimations();
    // Gives a second report, if the removal caused one, time to arrive before the stops are
    // counted.
    RunLoop::main().runFor(1);
    EXPECT_EQ(recorder->stops, (std::vector<BOOL>{YES, YES}))
        << "removing a finished animation reports nothing more";
}

TEST(CALayerAnimation, KeyPathsReachPartsOfValues) {
    Ref<CALayer> layer = CALayer::layer();
    layer->setTransform(CGAffineTransformMakeScale(2, 2));
    layer->addAnimationForKey(basic("transform.rotation.z", CGFloat(0), CGFloat(M_PI), 1), "spin");
    layer->addAnimationForKey(basic("position.x", CGFloat(0), CGFloat(100), 1), "slide");
    Ref<CALayer> half = layer->presentationLayerAtTime(RunLoop::main().now() + 0.5);
    CGAffineTransform t = half->transform();
    // Half-way the rotation is a quarter turn. With the model's scale of 2, a is 2·cos(π/2) = 0
    // and b is 2·sin(π/2) = 2; replacing the whole transform would lose the scale and give b = 1.
    EXPECT_NEAR(t.a, 0, 1e-9);
    EXPECT_NEAR(t.b, 2, 1e-9) << "a quarter turn that keeps the model's scale";
    EXPECT_NEAR(half->position().x, 50, 1e-9);
    EXPECT_EQ(layer->transform(), CGAffineTransformMakeScale(2, 2)) << "the model is untouched";
}

TEST(CALayerAnimation, GradientLocationsAnimate) {
    Ref<CAGradientLayer> gradient = CAGradientLayer::layer();
    gradient->setColors({CGColor::make(0, 0, 0, 1), CGColor::make(0, 0, 0, 0.1), CGColor::make(0, 0, 0, 1)});
    gradient->setLocations({0.4, 0.5, 0.6});
    Ref<CABasicAnimation> sweep =
        basic("locations", CAValue::Numbers{0, 0.1, 0.2}, CAValue::Numbers{0.8, 0.9, 1.0}, 5);
    sweep->setRepeatCount(HUGE_VALF);
    gradient->addAnimationForKey(sweep, "shimmer");
    auto presented = cast<CAGradientLayer>(gradient->presentationLayerAtTime(RunLoop::main().now() + 2.5));
    // The presentation must itself be a gradient layer. This and the size check stop the test
    // early, as the lines below dereference the result and index up to 2.
    ASSERT_TRUE(presented);
    ASSERT_EQ(presented->locations().size(), 3u);
    EXPECT_NEAR(presented->locations()[0], 0.4, 1e-9);
    EXPECT_NEAR(presented->locations()[2], 0.6, 1e-9);
    EXPECT_EQ(presented->colors().size(), 3u);
}
