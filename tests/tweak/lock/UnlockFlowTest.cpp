/*
 * Follows the lock over several openings: when an opening is locked under each "where" setting,
 * how the pages change places, and how the panel is sized and placed before and after an unlock.
 * The fixture's helpers open, close and unlock through touches, with waits that let the animations
 * end. Most tests start from bootLocked, which leaves the panel open and locked, so they must
 * close it before asking whether the next opening is locked.
 */
#include "host/springboard/SBLockScreenManager.h"
#include "tests/tweak/lock/LockProbe.h"

#include <gtest/gtest.h>

namespace {

class UnlockFlowTest : public ::testing::Test {
protected:
    void close() {
        lock.tapView(lock.statusItemView());
        device.run("wait 1");
    }
    // Needs a closed panel and leaves it closed, without unlocking it in between. Locked here
    // means that a keypad page exists, whether or not it is the page in front.
    bool opensLocked() {
        lock.openLocked();
        bool locked = bool(lock.page(LockProbe::keypadPage));
        close();
        return locked;
    }
    // Works only with the keypad in front and 1234 stored. The further second lets the lock's
    // pages give way to the tiles.
    void unlockByPasscode() {
        lock.type("1234");
        device.run("wait 1");
    }

    SimulatedDevice device;
    LockProbe lock{device};
};

struct WhereCase {
    const char* name;
    const char* setting; // what `where` is set to, or nothing
};

void PrintTo(const WhereCase& c, std::ostream* out) {
    *out << c.name;
}

class EveryOpeningTest : public UnlockFlowTest, public ::testing::WithParamInterface<WhereCase> {};

std::string whereName(const ::testing::TestParamInfo<WhereCase>& info) {
    return info.param.name;
}

} // namespace

TEST_P(EveryOpeningTest, EachOpeningIsLockedEvenRightAfterAnUnlock) {
    // A null setting leaves the key out altogether, while "every" appends , "where": "every" to
    // the settings object.
    std::string where = GetParam().setting ? std::string(R"(, "where": ")") + GetParam().setting + "\"" : "";
    lock.bootLocked("ipad-air2", where);
    ASSERT_TRUE(lock.page(LockProbe::keypadPage));
    unlockByPasscode();
    // Without a real unlock first, the locked opening at the end would prove nothing.
    ASSERT_TRUE(lock.unlocked());
    close();
    EXPECT_TRUE(opensLocked());
}

INSTANTIATE_TEST_SUITE_P(Where, EveryOpeningTest,
                         ::testing::Values(WhereCase{"Every", "every"}, WhereCase{"Missing", nullptr},
                                           WhereCase{"Empty", ""}),
                         whereName);

TEST_F(UnlockFlowTest, LockscreenLocksOnlyWhileTheDeviceIsPasscodeLocked) {
    device.run(R"(device ipad-air2
settings {"enable": true, "pass": true, "where": "lockscreen"}
passcode 1234
boot
wait 1)");
    // This is the device's own passcode, apart from the 1234 stored for the panel. Having one is
    // not enough to lock the panel; the device must also be locked, which turning the display off
    // brings about.
    SBLockScreenManager::sharedInstance()->setHasPasscode(true);
    EXPECT_FALSE(opensLocked());
    device.run("display off\ndisplay on\nwait 1");
    ASSERT_TRUE(SBLockScreenManager::sharedInstance()->isPasscodeLocked());
    // The panel is opened and dismissed by messages to the application here, not by touching the
    // status item as opensLocked does.
    send<void>(UIApplication::sharedApplication(), "tap");
    device.run("wait 1");
    EXPECT_TRUE(lock.page(LockProbe::keypadPage));
    send<void>(UIApplication::sharedApplication(), "dismisTrivelaUI");
    device.run("unlock\nwait 1");
    EXPECT_FALSE(opensLocked());
}

TEST_F(UnlockFlowTest, EveryoffIsLeftToTheDisplayTurningOff) {
    lock.bootLocked("ipad-air2", R"(, "where": "everyoff")");
    ASSERT_TRUE(lock.page(LockProbe::keypadPage)) << "a boot counts as a display-off";
    unlockByPasscode();
    close();
    EXPECT_FALSE(opensLocked()) << "opening again changes nothing";
    // The flag is set by hand in place of a display-off, so the test covers only what an opening
    // and an unlock make of it.
    device.setExtension({{"needPasscode", true}});
    EXPECT_TRUE(opensLocked());
    EXPECT_TRUE(opensLocked()) << "closing a locked panel keeps it locked";
    lock.openLocked();
    unlockByPasscode();
    close();
    EXPECT_FALSE(opensLocked()) << "one unlock opens it until the display next goes off";
}

TEST_F(UnlockFlowTest, SwitchingPagesSlidesBothByOnePageWidthAndTheHeightFollows) {
    lock.bootLocked("ipad-air2");
    Ref<UIView> touchPage = lock.page(LockProbe::touchIDPage);
    Ref<UIView> keypad = lock.page(LockProbe::keypadPage);
    CGFloat width = keypad->frame().size.width;
    // Tag 0 is the keypad's "touch ID" button. It changes requireFinger at once, before the slide
    // ends, while the frames are read only after the slide.
    lock.tapPart(LockProbe::keypadPage, 0);
    EXPECT_TRUE(lock.global<bool>("requireFinger"));
    device.run("wait 0.5");
    EXPECT_EQ(touchPage->frame().origin.x, 0);
    EXPECT_DOUBLE_EQ(keypad->frame().origin.x, -width);
    EXPECT_EQ(lock.panel()->frame().size.height, lock.global<CGFloat>("lastHeight"));

    // Tag 3 is "Use Passcode", which undoes the switch: the Touch ID page goes back one width to
    // the right and the keypad returns to 0.
    lock.tapPart(LockProbe::touchIDPage, 3);
    EXPECT_FALSE(lock.global<bool>("requireFinger"));
    device.run("wait 0.5");
    EXPECT_DOUBLE_EQ(touchPage->frame().origin.x, width);
    EXPECT_EQ(keypad->frame().origin.x, 0);
    EXPECT_EQ(lock.panel()->frame().size.height, lock.global<CGFloat>("lastHeight1"));

    // The Touch ID page is brought to the front once more, because the cancel button pressed next
    // is its own and not the keypad's.
    lock.tapPart(LockProbe::keypadPage, 0);
    device.run("wait 0.5");
    lock.tapPart(LockProbe::touchIDPage, 2);
    device.run("wait 1");
    EXPECT_EQ(lock.windowTags(), (std::vector<NSInteger>{21, -1})) << "the Touch ID page's cancel closes";
}

TEST_F(UnlockFlowTest, AtTheBottomSwitchesKeepTheBottomEdgeAndTheUnlockKeepsTheTop) {
    lock.bootLocked("ipad-air2", R"(, "rech": true, "position": "bottom")");
    CGFloat bottom = CGRectGetMaxY(lock.panel()->frame());
    lock.tapPart(LockProbe::keypadPage, 0);
    device.run("wait 0.5");
    // The pages differ in height, so the top has to move by the difference to hold this edge.
    // Going from 432.5 to 180 points moves it down by 252.5.
    EXPECT_EQ(CGRectGetMaxY(lock.panel()->frame()), bottom);
    lock.tapPart(LockProbe::touchIDPage, 3);
    device.run("wait 0.5");
    EXPECT_EQ(CGRectGetMaxY(lock.panel()->frame()), bottom);
    // Taken with the keypad in front again, since the unlock starts from there and must change
    // only the height.
    CGFloat top = lock.panel()->frame().origin.y;
    unlockByPasscode();
    EXPECT_EQ(lock.panel()->frame().origin.y, top);
    EXPECT_EQ(lock.panel()->frame().size.height, lock.global<CGFloat>("gheight"));
}

TEST_F(UnlockFlowTest, InTheMiddleTheRevealAndTheSwitchesCentreThePanel) {
    lock.bootLocked("ipad-air2", R"(, "rech": true, "position": "middle", "ask": true)");
    CGFloat screen = 1024;
    lock.tapPart(LockProbe::askPage, -2);
    device.run("wait 1");
    CGFloat height = lock.global<CGFloat>("lastHeight1");
    // The space left is shared equally above and below: a height of 432.5 gives a top of 295.75,
    // and one of 180 gives 422.
    EXPECT_EQ(lock.panel()->frame().origin.y, (screen - height) / 2);
    lock.tapPart(LockProbe::keypadPage, 0);
    device.run("wait 0.5");
    EXPECT_EQ(lock.panel()->frame().origin.y, (screen - lock.global<CGFloat>("lastHeight")) / 2);
}

TEST_F(UnlockFlowTest, TheRevealSlidesTheAskPageAwayAndFingerprintsCountOnlyAfterIt) {
    lock.bootLocked("ipad-air2", R"(, "ask": true, "touchid": true)");
    // The reference keeps the ask page alive after it leaves the container, so that its final
    // position can still be read.
    Ref<UIView> ask = lock.page(LockProbe::askPage);
    EXPECT_EQ(lock.page(LockProbe::touchIDPage)->alpha(), 0);
    EXPECT_FALSE(lock.global<bool>("requireFinger"));
    device.run("finger 3\nwait 1");
    EXPECT_FALSE(lock.unlocked()) << "a finger on the ask page";

    lock.tapPart(LockProbe::askPage, -2);
    // The finger comes a quarter of a second into the reveal; the following second lets the reveal
    // end without that match being made up for later.
    device.run("wait 0.25\nfinger 3\nwait 1");
    EXPECT_FALSE(lock.unlocked()) << "a finger during the reveal";
    EXPECT_FALSE(lock.page(LockProbe::askPage));
    EXPECT_EQ(ask->frame().origin.y, 180) << "it slid below the Touch ID page";
    EXPECT_EQ(lock.page(LockProbe::touchIDPage)->alpha(), 1);
    EXPECT_EQ(lock.panel()->frame().size.height, 180);
    EXPECT_TRUE(lock.global<bool>("requireFinger"));
    device.run("finger 3\nwait 1");
    EXPECT_TRUE(lock.unlocked());
}

TEST_F(UnlockFlowTest, AfterAnUnlockInCardsModeTheCardsShareTheFirstCardsTop) {
    lock.bootLocked("ipad-air2", R"(, "ca": true)");
    unlockByPasscode();
    ASSERT_TRUE(lock.unlocked());
    std::vector<Ref<UIView>> cards = lock.tiles();
    // With a single card the comparison of tops would hold trivially.
    ASSERT_GT(cards.size(), 1u);
    for (const auto& card : cards)
        EXPECT_EQ(card->frame().origin.y, cards.front()->frame().origin.y);
    // After the unlock one height has to hold for the panel, the tile area and the container
    // alike, and gheight must have been brought to it as well.
    CGFloat height = lock.global<CGFloat>("lastGheight");
    EXPECT_EQ(lock.global<CGFloat>("gheight"), height);
    EXPECT_EQ(lock.panel()->frame().size.height, height);
    EXPECT_EQ(lock.tileArea()->frame().size.height, height);
    EXPECT_EQ(lock.container()->frame().size.height, height);
}
