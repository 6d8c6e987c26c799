/*
 * Drives the panel through opening and closing with simulated touches and checks that it settles
 * in one of two states, idle or open. The fixture boots a device, and the probe finds views on its
 * overlay window and aims touches at them. `expectIdle` and `expectOpen` describe the two states
 * by the window's views, its handling of touches and the extension's `isShow` flag. Animations and
 * timers advance with the script's `wait`, so a missing wait means that the next step meets an
 * unfinished animation.
 */
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;

const std::vector<NSInteger> idleTags = {21, -1};
// The panel is brought to the front once it starts growing.
const std::vector<NSInteger> openTags = {21, -1, 2, 1, 3};

// A null colour gives four zeros, so a window without a background colour counts as fully
// transparent.
std::vector<CGFloat> components(const Ref<UIColor>& color) {
    CGFloat r = 0, g = 0, b = 0, a = 0;
    if (color)
        color->getRedGreenBlueAlpha(&r, &g, &b, &a);
    return {r, g, b, a};
}

class PanelOpenCloseTest : public ::testing::Test {
protected:
    // Must run before any use of `panel`, since the overlay window appears only with a booted
    // device.
    void boot(const std::string& settings = R"({"enable": true})") {
        device.run("settings " + settings + "\nboot\nwait 1");
    }
    // The status-bar items other than ours.
    std::vector<Ref<UIView>> otherItems() {
        std::vector<Ref<UIView>> others;
        // Finding our item also records the status-bar window. If the item isn't shown the list
        // stays empty, and the loops over it check nothing.
        Ref<UIView> ours = panel.statusItemView();
        if (!ours)
            return others;
        for (const auto& view : ours->superview()->subviews()) {
            if (view != ours)
                others.push_back(view);
        }
        return others;
    }
    void expectIdle() {
        Ref<UIWindow> overlay = panel.overlay();
        EXPECT_EQ(panel.windowTags(), idleTags);
        EXPECT_FALSE(overlay->isUserInteractionEnabled()) << "touches pass through the idle window";
        EXPECT_EQ(components(overlay->backgroundColor())[3], 0);
        EXPECT_FALSE(panel.global<bool>("isShow"));
        for (const auto& item : otherItems())
            EXPECT_EQ(item->alpha(), 1);
    }
    void expectOpen() {
        EXPECT_EQ(panel.windowTags(), openTags);
        EXPECT_TRUE(panel.overlay()->isUserInteractionEnabled());
        EXPECT_TRUE(panel.global<bool>("isShow"));
        EXPECT_FALSE(panel.tiles().empty());
    }

    // Declared before the probe, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(PanelOpenCloseTest, ATapOnTheStatusItemOpensAndATapOutsideClosesToIdle) {
    boot();
    expectIdle();
    panel.openByTouch();
    device.run("wait 1");
    expectOpen();
    EXPECT_EQ(components(panel.overlay()->backgroundColor()), (std::vector<CGFloat>{1, 1, 1, 0.7}));
    for (const auto& item : otherItems())
        EXPECT_EQ(item->alpha(), 0.3);
    EXPECT_EQ(device.logCount("<Trivela> Loading Trivela UI!"), 1);

    // The point is outside the panel, which ends at x = 76.8 + 614.4 = 691.2 and lies at the top
    // of the 768 by 1024 screen.
    device.run("tap 700 1000\nwait 1");
    expectIdle();
    EXPECT_EQ(device.logCount("<Trivela> Trivela's UI dismissing!"), 1);

    device.run("tap 700 1000\nwait 1");
    EXPECT_EQ(device.logCount("<Trivela> Trivela's UI dismissing!"), 1) << "the idle window takes no touches";
}

TEST_F(PanelOpenCloseTest, TheScreenBehindDimsByLightAndBack) {
    struct Case {
        const char* settings;
        std::vector<CGFloat> colour;
    };
    for (const Case& c : {Case{R"({"enable": true})", {1, 1, 1, 0.7}},
                          Case{R"({"enable": true, "light": true})", {0, 0, 0, 0.7}},
                          Case{R"({"enable": true, "light": true, "back": true})", {0, 0, 0, 0.01}}}) {
        SCOPED_TRACE(c.settings);
        // Each case needs a fresh boot with its own settings, so these two hide the fixture's
        // members. The probe picks the newest overlay window, which keeps it away from those of
        // earlier cases.
        SimulatedDevice device;
        PanelOpenCloseProbe panel{device};
        device.run(std::string("settings ") + c.settings + "\nboot\nwait 1");
        panel.openByTouch();
        device.run("wait 1");
        EXPECT_EQ(components(panel.overlay()->backgroundColor()), c.colour);
        device.run("tap 700 1000\nwait 1");
        EXPECT_EQ(panel.windowTags(), idleTags) << "a tap outside closes even an undimmed panel";
    }
}

TEST_F(PanelOpenCloseTest, NothingOpensWhileDisabled) {
    boot(R"({"enable": false})");
    // Sent straight to the application object, so the check doesn't rely on a status item being
    // there to touch.
    send<void>(UIApplication::sharedApplication(), "tap");
    device.run("wait 1");
    expectIdle();
    EXPECT_EQ(device.logCount("<Trivela> Loading Trivela UI!"), 0);
}

TEST_F(PanelOpenCloseTest, ClosingAtOnceAfterOpeningEndsIdle) {
    boot();
    panel.openByTouch();
    // No wait comes before the tap, so the closing starts while the panel is still growing.
    device.run("tap 700 1000\nwait 1");
    expectIdle();
}

TEST_F(PanelOpenCloseTest, ClosingShrinksIntoTheStatusIconWithAFixedCornerAnimation) {
    boot(R"({"enable": true, "fast": true, "blur": true})");
    panel.openByTouch();
    device.run("wait 1");
    EXPECT_EQ(panel.overlay()->viewWithTag(21)->alpha(), 1) << "blur";
    CGRect icon = panel.statusItemView()->frame();
    // Both views are fetched before closing, because they leave the window when it ends and could
    // not be looked up then.
    Ref<UIView> bubble = PanelOpenCloseProbe::child(panel.overlay(), 2);
    Ref<UIView> shrinking = panel.panel();
    send<void>(UIApplication::sharedApplication(), "dismisTrivelaUI");
    // For an icon at (700, 0) measuring 20 by 20 this is the point (710.5, 15).
    CGRect foot =
        CGRectMake(icon.origin.x + (icon.size.width + 1) * 0.5, icon.origin.y + icon.size.height - 5, 1, 1);
    EXPECT_EQ(shrinking->frame(), foot);
    EXPECT_EQ(bubble->frame(), foot);
    EXPECT_EQ(panel.overlay()->viewWithTag(21)->alpha(), 0);
    Ref<CAAnimation> corner = shrinking->layer()->animationForKey("cornerRadius");
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->duration(), 0.5) << "not quartered by fast";
    // Animating a view's frame adds a `position` animation to its layer. With `fast` it lasts 0.5
    // / 4 = 0.125 seconds, which the wait of 0.2 below outlasts.
    Ref<CAAnimation> frame = shrinking->layer()->animationForKey("position");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->duration(), 0.125);
    device.run("wait 0.2");
    EXPECT_EQ(panel.windowTags(), idleTags) << "gone after the quartered half second";
}

TEST_F(PanelOpenCloseTest, AnOpeningDuringAClosingEndsWithAWorkingPanel) {
    boot();
    panel.openByTouch();
    device.run("wait 1\ntap 700 1000");
    // An Activator event finds isShow NO while the panel still shrinks.
    send<void>(UIApplication::sharedApplication(), "tap");
    device.run("wait 1");
    expectOpen();
    // The end of the interrupted closing must neither remove the reopened panel nor leave its
    // tiles deaf to touches.
    EXPECT_TRUE(panel.tileArea()->isUserInteractionEnabled());

    device.run("tap 700 1000\nwait 1");
    expectIdle();
}

TEST_F(PanelOpenCloseTest, TheFadeTimerStopsAtItsFirstTickAfterClosing) {
    boot();
    panel.openByTouch();
    device.run("wait 1");
    Ref<UIView> other = otherItems().front();
    other->setAlpha(1);
    device.run("wait 0.5");
    EXPECT_EQ(other->alpha(), 0.3) << "the tick keeps the other items dimmed";
    device.run("tap 700 1000\nwait 1");
    // Neither state uses 0.5: open items have 0.3 and idle ones 1. A late tick would therefore
    // show, whichever value it wrote.
    other->setAlpha(0.5);
    device.run("wait 1");
    EXPECT_EQ(other->alpha(), 0.5) << "no tick after closing";
}
