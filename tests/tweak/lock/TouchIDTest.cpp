/*
 * Feeds finger events to the simulated sensor and checks when they reach the lock. The monitor
 * runs while the panel is shown, but events count only while the Touch ID page is in front, which
 * the requireFinger global reflects. A match first plays the glyph's done animation and unlocks
 * afterwards, while unmatched fingers and sensor failures leave the page waiting. Closing the
 * panel gives the monitor back its earlier matching setting.
 */
#include "host/biometrickit/SBUIBiometricEventMonitor.h"
#include "host/passkit/PKGlyphView.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "tests/tweak/lock/LockProbe.h"

#include <gtest/gtest.h>

namespace {

class TouchIDTest : public ::testing::Test {
protected:
    // Looks the glyph up anew on each call, so it can be used only while the Touch ID page exists;
    // an unlock takes that page away.
    Ref<PKGlyphView> glyph() { return cast<PKGlyphView>(id(lock.part(LockProbe::touchIDPage, 1))); }
    // The status item toggles the panel, so this closes it only if it is open. The wait lets the
    // closing finish before a test goes on.
    void close() {
        lock.tapView(lock.statusItemView());
        device.run("wait 1");
    }

    SimulatedDevice device;
    LockProbe lock{device};
};

} // namespace

TEST_F(TouchIDTest, FingersCountOnlyWhileTheTouchIDPageIsInFrontOfAShownPanel) {
    lock.bootLocked("ipad-air2");
    ASSERT_TRUE(SBUIBiometricEventMonitor::sharedInstance()->isMatching()) << "the page started the monitor";
    // With the Touch ID page in front, 1 starts the scanning state, 9 is an unmatched finger and 3
    // a match. Here none of them may have any effect.
    device.run("finger 1\nfinger 9\nfinger 3\nwait 1");
    EXPECT_FALSE(lock.unlocked()) << "the keypad is in front";
    EXPECT_EQ(glyph()->state(), PKGlyphView::StateIdle);
    EXPECT_EQ(LockProbe::soundCount(vibration), 0);

    close();
    EXPECT_FALSE(SBUIBiometricEventMonitor::sharedInstance()->isMatching());
    device.run("finger 3\nwait 1");
    EXPECT_FALSE(lock.unlocked()) << "the panel is closed";
}

TEST_F(TouchIDTest, AMatchUnlocksOnlyAfterTheGlyphsDoneAnimation) {
    lock.bootLocked("ipad-air2", R"(, "touchid": true)");
    device.run("finger 1");
    EXPECT_EQ(glyph()->state(), PKGlyphView::StateScanning);
    device.run("finger 3");
    EXPECT_EQ(glyph()->state(), PKGlyphView::StateDone);
    // The match clears requireFinger at once while the unlock still waits for the animation, so no
    // finger is asked for when the second match arrives.
    EXPECT_FALSE(lock.global<bool>("requireFinger"));
    EXPECT_FALSE(lock.unlocked());
    device.run("finger 3\nwait 0.1");
    EXPECT_FALSE(lock.unlocked()) << "the done animation is still under way";
    device.run("wait 1");
    // The exact count matters: unlocked() is already true for one log line and would not notice a
    // second unlock.
    EXPECT_EQ(LockProbe::logCount("<Trivela> Trivela UI unlocked!"), 1) << "the second match did nothing";
    EXPECT_EQ(lock.tileArea()->alpha(), 1);
    EXPECT_FALSE(lock.page(LockProbe::touchIDPage));
    EXPECT_FALSE(SBUIBiometricEventMonitor::sharedInstance()->isMatching()) << "the unlock stops the monitor";
}

// The fixture comes from TouchIDTest, which has no parameter, so WithParamInterface is added
// beside it.
class SensorFailureTest : public TouchIDTest, public ::testing::WithParamInterface<int> {};

TEST_P(SensorFailureTest, SaysSoAndStopsTheShimmer) {
    lock.bootLocked("ipad-air2", R"(, "touchid": true)");
    // The shimmer is a mask on the glyph's layer, so a missing mask means that it has stopped. The
    // assertion makes sure there was one to remove.
    Ref<UIView> glyphView = lock.part(LockProbe::touchIDPage, 1);
    ASSERT_TRUE(glyphView->layer()->mask()) << "it shimmers";
    device.run("finger " + std::to_string(GetParam()));
    EXPECT_FALSE(glyphView->layer()->mask());
    EXPECT_EQ(lock.message(LockProbe::touchIDPage), "Touch ID failed. Try again or use your passcode.");
    EXPECT_TRUE(lock.global<bool>("requireFinger")) << "the user may try again";
}

INSTANTIATE_TEST_SUITE_P(Events, SensorFailureTest, ::testing::Values(5, 6, 7, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Event" + std::to_string(info.param);
                         });

TEST_F(TouchIDTest, AnUnmatchedFingerResetsTheGlyphAndVibrates) {
    lock.bootLocked("ipad-air2", R"(, "touchid": true)");
    // Each pass first brings the glyph to the scanning state, so that finding it idle afterwards
    // proves a reset. The two passes add up to the two vibrations counted below.
    for (int event : {9, 10}) {
        device.run("finger 1");
        ASSERT_EQ(glyph()->state(), PKGlyphView::StateScanning);
        device.run("finger " + std::to_string(event));
        EXPECT_EQ(glyph()->state(), PKGlyphView::StateIdle) << event;
    }
    EXPECT_EQ(LockProbe::soundCount(vibration), 2);
    EXPECT_FALSE(lock.unlocked());
}

class MatchingSettingTest : public TouchIDTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MatchingSettingTest, ClosingRestoresWhatTheMonitorHadBefore) {
    device.run(R"(device ipad-air2
settings {"enable": true, "pass": true, "touchid": true}
passcode 1234
boot
wait 1)");
    // This must come between the boot and the opening, which is why bootLocked, which does both,
    // is not used. Opening turns matching on whatever it finds, and closing has to bring this
    // value back.
    SBUIBiometricEventMonitor::sharedInstance()->setMatchingEnabled(GetParam());
    lock.openLocked();
    EXPECT_TRUE(SBUIBiometricEventMonitor::sharedInstance()->isMatchingEnabled());
    close();
    EXPECT_EQ(SBUIBiometricEventMonitor::sharedInstance()->isMatchingEnabled(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Before, MatchingSettingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "On" : "Off";
                         });

TEST_F(TouchIDTest, TheGlyphTakesThePanelsPaceWhileItWaitsForAFinger) {
    lock.bootLocked("ipad-air2", R"(, "touchid": true, "fast": true)");
    // The finger starts the progress animation that is read next, with "fast" on.
    device.run("finger 1");
    Ref<PKFingerprintGlyphView> print = glyph()->fingerprintView();
    Ref<CAAnimation> progress = print->shapeLayers().front()->animationForKey("progress");
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->duration(), 0.125);

    device.run("finger 3");
    // The animation is fetched again under the same key, because the match puts a new one in place
    // of the scanning one held so far.
    progress = print->shapeLayers().front()->animationForKey("progress");
    EXPECT_EQ(progress->duration(), PKGlyphView::stateAnimationDuration)
        << "past the match the glyph keeps its own";
}
