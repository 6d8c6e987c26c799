/*
 * Drives the lock screen, the switcher, the home screen's pages and folders by simulated drags and
 * taps, then checks the outcome in the device's JSON dumps and in the screen objects themselves.
 * Tap positions are computed from live views, so a view must already be laid out when its tap line
 * is built. Waits after each gesture let simulated time pass for animations, and the last test
 * stops inside two animations to look at their halfway state.
 */
#include "host/springboard/ScreenTouches.h"

#include "host/springboard/BannerScreen.h"
#include "host/springboard/FolderScreen.h"
#include "host/springboard/LockScreen.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconListView.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBRootFolderView.h"
#include "host/springboard/SwitcherScreen.h"
#include "tests/support/SimulatedDevice.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

// Takes the middle of the view's own bounds and maps it through the view's transform to the
// screen, so it also holds for views nested in moved or scaled parents, where a frame would be
// relative to the parent only.
CGPoint centreOnScreen(const Ref<UIView>& view) {
    const CGRect bounds = view->bounds();
    return CGPointApplyAffineTransform(CGPointMake(CGRectGetMidX(bounds), CGRectGetMidY(bounds)),
                                       view->transformToScreen());
}

// Builds two commands, the tap and half a second of waiting, so that a dump read after running
// them sees the tap's result.
std::string tapLine(const Ref<UIView>& view) {
    const CGPoint centre = centreOnScreen(view);
    return "tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\nwait 0.5";
}

// A device locked behind a device passcode, as the fixture sets it up.
void bootLockedWithPasscode(SimulatedDevice& device) {
    const std::string fixture = (device.simulator().root() / "locked-fixture.json").string();
    // The stream is a temporary: it is closed, and the text is on disk, at the end of this
    // statement, before the fixture command reads the file.
    std::ofstream(fixture) << R"({"passcode": true, "locked": true})";
    device.run("fixture " + fixture + "\nboot\ndisplay on");
}

} // namespace

// A finger moving from x 100 to 600 covers 500 points and unlocks; 100 to 200 covers only 100, and
// 600 to 100 goes backwards, so both leave the device locked.
TEST(ScreenTouches, ASlideFarEnoughToTheRightUnlocks) {
    struct Case {
        const char* slide;
        bool unlocks;
    };
    const Case cases[] = {
        {"drag 100 900 600 900 0.4", true},
        {"drag 100 900 200 900 0.4", false}, // too short
        {"drag 600 900 100 900 0.4", false}, // the wrong way
    };
    for (const Case& c : cases) {
        // A new device for each slide, so that one case's unlocking cannot carry over to the next.
        SimulatedDevice device;
        device.run(std::string("boot\ndisplay off\ndisplay on\n") + c.slide + "\nwait 0.5");
        EXPECT_EQ(device.dump("springboard")["uiLocked"], !c.unlocks) << c.slide;
    }
}

TEST(ScreenTouches, WithAPasscodeTheSlideShowsTheKeysAndFourDigitsLetTheUserIn) {
    SimulatedDevice device;
    bootLockedWithPasscode(device);
    ASSERT_EQ(device.dump("springboard")["uiLocked"], true);
    device.run("drag 100 900 600 900 0.4\nwait 0.5");
    nlohmann::json springBoard = device.dump("springboard");
    EXPECT_EQ(springBoard["uiLocked"], true);
    ASSERT_EQ(springBoard["passcodeVisible"], true);
    Ref<PasscodeScreen> passcode = LockScreen::shared().passcodeScreen();
    const std::vector<Ref<UIView>>& keys = passcode->keys();
    for (int digit : {1, 9, 0}) {
        // The keys are stored as 1 to 9 and then 0, so digit 1 is at index 0, digit 9 at index 8,
        // and 0 at index 9.
        device.run(tapLine(keys[digit == 0 ? 9 : std::size_t(digit - 1)]));
        EXPECT_EQ(device.dump("springboard")["uiLocked"], true) << "after " << digit;
    }
    // Three digits have been entered, so three dots are filled and the fourth is still hollow.
    EXPECT_EQ(passcode->dotsLabel()->text(), "\u25CF \u25CF \u25CF \u25CB");
    // Index 4 is the key 5, the fourth digit, and the one that completes the entry.
    device.run(tapLine(keys[4]));
    EXPECT_EQ(device.dump("springboard")["uiLocked"], false);
}

TEST(ScreenTouches, ATapOnASwitcherCardBringsItsAppInFront) {
    SimulatedDevice device;
    // Safari is launched before Messages, which leaves Messages first in the switcher and Safari
    // second. Going home in between means that neither is in front when the card is tapped.
    device.run("boot\nlaunch com.apple.mobilesafari\nlaunch com.apple.MobileSMS\nhome\nhome2\nwait 0.5");
    SwitcherScreen& switcher = SwitcherScreen::shared();
    ASSERT_GE(switcher.shownIdentifiers().size(), 2u);
    // The second entry is picked because the first was the last app in front; the tap has to bring
    // up a different one.
    const std::string picked = switcher.shownIdentifiers()[1];
    Ref<UIView> card;
    // Views are recognised by their layer's name, which holds the bundle identifier. The whole
    // list is scanned, so the last match is kept.
    for (const Ref<UIView>& view : switcher.window()->subviews()) {
        if (view->layer()->name() == picked)
            card = view;
    }
    ASSERT_TRUE(card);
    device.run(tapLine(card));
    nlohmann::json apps = device.dump("apps");
    EXPECT_EQ(apps["front"], picked);
    EXPECT_EQ(device.dump("springboard")["switcherShowing"], false);
}

namespace {

// Two pages: Messages and the folder Games (Game Center, Notes) on the first, Maps on the second.
void bootWithFolderAndTwoPages(SimulatedDevice& device) {
    const std::string fixture = (device.simulator().root() / "folder-fixture.json").string();
    std::ofstream(fixture) << R"({"apps": [
        {"bundle": "com.apple.MobileSMS", "name": "Messages"},
        {"bundle": "com.apple.gamecenter", "name": "Game Center", "folder": "Games"},
        {"bundle": "com.apple.mobilenotes", "name": "Notes", "folder": "Games"},
        {"bundle": "com.apple.Maps", "name": "Maps"}],
        "pages": [["com.apple.MobileSMS", "Games"], ["com.apple.Maps"]]})";
    device.run("fixture " + fixture + "\nboot");
}

// Looks through the icon views of the pages only, not those in the dock or inside folders. A
// folder is found by its name, as with "Games". The result is null when nothing matches, so
// callers assert on it.
Ref<SBIconView> iconViewNamed(const std::string& identifier) {
    for (const auto& page : SBIconController::sharedInstance()->rootFolderView()->pages()) {
        for (const Ref<SBIconView>& view : page->iconViews()) {
            if (view->icon()->nodeIdentifier() == identifier)
                return view;
        }
    }
    return nullptr;
}

} // namespace

TEST(ScreenTouches, SwipesTurnTheHomeScreensPages) {
    SimulatedDevice device;
    bootWithFolderAndTwoPages(device);
    // A leftward drag goes to the next page, and page numbers count from 0, so this ends on page
    // 1. The same drag again has nowhere to go, and the rightward one returns to page 0.
    device.run("drag 600 500 100 500 0.3\nwait 1");
    EXPECT_EQ(device.dump("home")["currentPage"], 1);
    device.run("drag 600 500 100 500 0.3\nwait 1");
    EXPECT_EQ(device.dump("home")["currentPage"], 1) << "there is no third page";
    device.run("drag 100 500 600 500 0.3\nwait 1");
    EXPECT_EQ(device.dump("home")["currentPage"], 0);
}

TEST(ScreenTouches, AFolderOpensOnATapAndItsAppOpensFromIt) {
    SimulatedDevice device;
    bootWithFolderAndTwoPages(device);
    Ref<SBIconView> folder = iconViewNamed("Games");
    ASSERT_TRUE(folder);
    device.run(tapLine(folder));
    FolderScreen& screen = FolderScreen::shared();
    ASSERT_TRUE(screen.isOpen());
    EXPECT_EQ(screen.openFolder(), "Games");
    // A point near the lower left corner, outside the folder's pane.
    device.run("tap 20 1000\nwait 0.5");
    EXPECT_FALSE(screen.isOpen()) << "a tap beside the pane closes it";
    device.run(tapLine(folder));
    ASSERT_TRUE(screen.isOpen());
    Ref<UIView> notes;
    // The app's view lies two levels down, in a pane within the window, hence the nested loops.
    for (const Ref<UIView>& pane : screen.window()->subviews()) {
        for (const Ref<UIView>& view : pane->subviews()) {
            if (view->layer()->name() == "com.apple.mobilenotes")
                notes = view;
        }
    }
    ASSERT_TRUE(notes);
    device.run(tapLine(notes));
    EXPECT_EQ(device.dump("apps")["front"], "com.apple.mobilenotes");
    EXPECT_FALSE(screen.isOpen());
}

TEST(ScreenAnimations, TheBannerSlidesDownAndTheLockScreenFadesOut) {
    SimulatedDevice device;
    device.run("boot\nbanner Lunch?\nwait 0.15");
    Ref<UIView> bar = BannerScreen::shared().window()->subviews().front();
    // The layer itself already holds the final position; the presentation layer holds what is on
    // screen at this moment. Partway through the slide its y lies between the final value less the
    // bar's height and the final value.
    const CGFloat midway = bar->layer()->presentationLayer()->position().y;
    EXPECT_LT(midway, bar->layer()->position().y) << "still on its way down";
    EXPECT_GT(midway, bar->layer()->position().y - BannerScreen::barHeight);

    // The full second lets the lock screen finish appearing, so that the opacity read 0.15 seconds
    // after the unlock belongs to the fade-out.
    device.run("display off\ndisplay on\nwait 1\nunlock\nwait 0.15");
    Ref<UIWindow> lock = LockScreen::shared().window();
    const double opacity = lock->layer()->presentationLayer()->opacity();
    EXPECT_GT(opacity, 0.1);
    EXPECT_LT(opacity, 0.9);
    // Now 0.45 seconds after the unlock, the fade is over and the window is hidden, not merely
    // transparent.
    device.run("wait 0.3");
    EXPECT_TRUE(lock->isHidden());
}
