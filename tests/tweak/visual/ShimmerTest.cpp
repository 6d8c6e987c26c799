#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIGestureRecognizer.h"
#include "host/uikit/UIView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

// A white strip 200 x 20. The mask's axis runs from x = -200 to x = 1300 in the strip's coordinates, so
// the strip covers the axis from 2/15 to 4/15 and its middle sits at 1/5.
class ShimmerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.run("boot");
        strip = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 200, 20));
        strip->setBackgroundColor(UIColor::whiteColor());
    }

    int alphaAt(int x) {
        Surface surface = Renderer(1).renderView(strip.get());
        return pixelAt(surface.get(), x, 10).alpha;
    }

    SimulatedDevice device;
    Ref<UIView> strip;
};

} // namespace

TEST_F(ShimmerTest, TheMaskIsTheGradientOfTheBandAndSweepsForEver) {
    send<void>(strip, "startShimmering");
    Ref<CAGradientLayer> mask = cast<CAGradientLayer>(strip->layer()->mask());
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->colors().size(), 3u);
    EXPECT_EQ(mask->colors()[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(mask->colors()[1]->alpha(), 0.1);
    EXPECT_EQ(mask->colors()[2]->alpha(), 1);
    EXPECT_EQ(mask->frame(), CGRectMake(-200, 0, 600, 20));
    EXPECT_EQ(mask->startPoint(), CGPointMake(0, 0.5));
    EXPECT_EQ(mask->endPoint(), CGPointMake(2.5, 0.525));
    EXPECT_EQ(mask->locations(), (std::vector<CGFloat>{0.4, 0.5, 0.6}));

    Ref<CABasicAnimation> sweep = cast<CABasicAnimation>(mask->animationForKey("shimmer"));
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->keyPath(), "locations");
    EXPECT_EQ(sweep->fromValue(), CAValue(CAValue::Numbers{0.0, 0.1, 0.2}));
    EXPECT_EQ(sweep->toValue(), CAValue(CAValue::Numbers{0.8, 0.9, 1.0}));
    EXPECT_EQ(sweep->duration(), 5);
    EXPECT_TRUE(sweep->repeatsForever());
}

TEST_F(ShimmerTest, TheBandCrossesTheViewOnceEveryFiveSecondsUntilStopped) {
    EXPECT_EQ(alphaAt(100), 255) << "no mask yet";
    send<void>(strip, "startShimmering");

    // After 0.625 s the locations are 0.1, 0.2, 0.3: the band's middle lies on the strip's middle.
    device.run("wait 0.625");
    EXPECT_LT(alphaAt(100), 40);
    EXPECT_GT(alphaAt(2), 150) << "the band fades in from the left";
    EXPECT_GT(alphaAt(198), 150) << "and out to the right";

    device.run("wait 1.875"); // 2.5 s: the band has passed, the strip shows fully
    EXPECT_EQ(alphaAt(100), 255);

    device.run("wait 3.125"); // 5.625 s: the next sweep
    EXPECT_LT(alphaAt(100), 40);

    send<void>(strip, "stopShimmering");
    EXPECT_FALSE(strip->layer()->mask());
    EXPECT_FALSE(strip->layer()->hasAnimations());
    EXPECT_EQ(alphaAt(100), 255);
}
