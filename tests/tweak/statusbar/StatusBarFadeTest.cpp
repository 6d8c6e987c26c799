#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <functional>
#include <gtest/gtest.h>

// While the panel is open it follows the status icon and one-handed mode, ten times a second.

namespace {

constexpr NSInteger iconCopyTag = 1;
constexpr NSInteger bubbleTag = 2;

void expectFrame(CGRect actual, CGRect expected) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-9);
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-9);
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-9);
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-9);
}

class StatusBarFadeTest : public ::testing::Test {
protected:
    void open(const std::string& settings = R"({"enable": true})") {
        device.run("settings " + settings + "\nboot\nwait 1\ntap-item\nwait 1");
        ASSERT_TRUE(panel.panel());
        top = panel.panel()->frame();
    }
    CGRect bottom() {
        CGFloat height = top.size.height;
        return CGRectMake(76.8, 1024 - height - 76.8, 614.4, height);
    }
    // Moves the status item's view 300 points left, as a change elsewhere in the status bar would, and
    // lets a tick see it.
    CGRect shiftStatusIcon() {
        Ref<UIView> item = panel.statusItemView();
        CGRect frame = item->frame();
        frame.origin.x -= 300;
        item->setFrame(frame);
        device.run("wait 0.5");
        return frame;
    }
    Ref<UIView> bubble() { return PanelOpenCloseProbe::child(panel.overlay(), bubbleTag); }
    Ref<UIView> iconCopy() { return PanelOpenCloseProbe::child(panel.overlay(), iconCopyTag); }
    // Steps the clock in hundredths until the condition holds: the tick's phase is the opening's.
    bool waitFor(const std::function<bool()>& condition) {
        for (int step = 0; step < 20; ++step) {
            if (condition())
                return true;
            device.run("wait 0.01");
        }
        return condition();
    }

    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
    CGRect top;
};

} // namespace

// The status item sits next to the battery, so close to the panel's right edge that the bubble stays
// hidden in portrait: the panel moves in one step.
TEST_F(StatusBarFadeTest, OneHandedModeMovesThePanelToTheBottomAndBack) {
    open();
    ASSERT_EQ(bubble()->alpha(), 0);
    device.run("reachability on");
    ASSERT_TRUE(waitFor([&] { return panel.panel()->frame() != top; }));
    expectFrame(panel.panel()->frame(), bottom());
    EXPECT_EQ(bubble()->alpha(), 0);
    EXPECT_TRUE(panel.global<bool>("lastReachability"));
    device.run("reachability off\nwait 1");
    EXPECT_EQ(panel.panel()->frame(), top);
    EXPECT_EQ(bubble()->alpha(), 0);
}

// A status icon shifted away from the edge (another item's change, say) takes the bubble along; the bubble
// started at the edge, so it stays hidden until the next placement. Into one-handed mode it fades out
// before the panel moves, and after the panel has moved back it fades in.
TEST_F(StatusBarFadeTest, AShiftedIconMovesTheBubbleAndOneHandedModeMovesInTwoSteps) {
    open();
    CGRect icon = shiftStatusIcon();
    EXPECT_EQ(iconCopy()->frame(), icon);
    EXPECT_EQ(bubble()->frame().origin.x, icon.origin.x - icon.size.width / 2);
    EXPECT_EQ(bubble()->alpha(), 0);
    EXPECT_EQ(panel.panel()->frame(), top) << "in portrait the panel keeps its place";

    device.run("reachability on");
    ASSERT_TRUE(waitFor([&] { return panel.global<bool>("lastReachability"); }));
    EXPECT_EQ(panel.panel()->frame(), top) << "the panel waits for the bubble to fade out";
    device.run("wait 0.06");
    expectFrame(panel.panel()->frame(), bottom());

    device.run("wait 1\nreachability off");
    ASSERT_TRUE(waitFor([&] { return !panel.global<bool>("lastReachability"); }));
    EXPECT_EQ(panel.panel()->frame(), top);
    EXPECT_EQ(bubble()->alpha(), 0) << "the bubble waits for the panel to move back";
    device.run("wait 0.21");
    EXPECT_EQ(bubble()->alpha(), 1);
}

TEST_F(StatusBarFadeTest, AFixedPlaceMovesNothingButRecordsTheMode) {
    open(R"({"enable": true, "rech": true, "position": "middle"})");
    device.run("reachability on\nwait 1");
    EXPECT_EQ(panel.panel()->frame(), top);
    EXPECT_TRUE(panel.global<bool>("lastReachability"));
}

// A newer animation of the bubble interrupts the fade-out: the move that would follow it is skipped, and
// the next change places the panel again.
TEST_F(StatusBarFadeTest, AnInterruptedFirstStepSkipsTheSecond) {
    open();
    shiftStatusIcon();
    device.run("reachability on");
    ASSERT_TRUE(waitFor([&] { return panel.global<bool>("lastReachability"); }));
    UIView::animateWithDurationAnimations(0.01, [&] { bubble()->setAlpha(0); });
    device.run("wait 1");
    EXPECT_EQ(panel.panel()->frame(), top);
    device.run("reachability off\nwait 1\nreachability on\nwait 1");
    expectFrame(panel.panel()->frame(), bottom());
}

// Turning the device moves the status icon; the next tick places the icon copy, the bubble and, in
// landscape, the panel, whose right edge stays 20 points right of the bubble's.
TEST_F(StatusBarFadeTest, ThePanelFollowsTheStatusIconAfterARotation) {
    open();
    device.run("rotate 3\nwait 1");
    Ref<UIView> item = panel.statusItemView();
    ASSERT_TRUE(item);
    CGRect icon = item->frame();
    EXPECT_EQ(iconCopy()->frame(), icon);
    EXPECT_DOUBLE_EQ(bubble()->frame().origin.x, icon.origin.x - icon.size.width / 2);
    EXPECT_DOUBLE_EQ(CGRectGetMaxX(panel.panel()->frame()), CGRectGetMaxX(bubble()->frame()) + 20);
    EXPECT_EQ(panel.panel()->frame().size, top.size);
    EXPECT_EQ(panel.global<CGFloat>("lastx"), icon.origin.x);
    EXPECT_EQ(bubble()->alpha(), 1);
}

TEST_F(StatusBarFadeTest, AfterClosingTheTimerStopsAndTouchesNoView) {
    open();
    Ref<UIView> ours = panel.statusItemView();
    Ref<UIView> other;
    for (const auto& view : ours->superview()->subviews()) {
        if (view != ours)
            other = view;
    }
    ASSERT_TRUE(other);
    EXPECT_EQ(other->alpha(), 0.3);
    device.run("tap 700 1000\nwait 1");
    EXPECT_EQ(other->alpha(), 1);
    device.run("reachability on\nwait 1");
    EXPECT_EQ(other->alpha(), 1);
    EXPECT_FALSE(panel.global<bool>("lastReachability")) << "no tick saw the change";
}
