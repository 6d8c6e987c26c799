/*
 * Checks what touches on the panel's tiles lead to: opening an app, the menu that clears all
 * badges, edit mode with its close icons, and closing by drag. A test boots a simulated device,
 * opens the panel, acts on a tile and waits, then compares the views with the app's badge, its
 * running state or the extension's own globals. Tiles are matched to apps by the name of their
 * layer, which holds the bundle identifier. That name is read before a close, because the tile is
 * gone afterwards.
 */
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/uikit/UILabel.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::string mail = "com.apple.mobilemail";
const std::string appStore = "com.apple.AppStore";

Ref<SBApplication> app(const std::string& identifier) {
    return SBApplicationController::sharedInstance()->applicationWithBundleIdentifier(identifier);
}

std::string front() {
    // With no app in front there is no object to ask, so an empty string stands for that case.
    Ref<SBApplication> application = SBWorkspace::shared().frontApplication();
    return application ? application->bundleIdentifier() : "";
}

class TileActionsTest : public ::testing::Test {
protected:
    void open(const std::string& settings = R"({"enable": true})") {
        // The device comes up with its default fixture, which gives four tiles with badges.
        device.run("settings " + settings + "\nboot\nwait 1");
        panel.openByTouch();
        device.run("wait 1");
        ASSERT_FALSE(panel.tiles().empty());
    }
    std::vector<std::string> tileNames() {
        std::vector<std::string> names;
        for (const auto& tile : panel.tiles())
            names.push_back(tile->layer()->name());
        return names;
    }
    // Tag 100 is the question, 101 is Cancel and 102 is OK. The result is empty while the menu is
    // closed, which the tests use to tell whether it is up.
    Ref<UIView> menu(NSInteger tag) { return PanelOpenCloseProbe::child(panel.container(), tag); }
    std::string openThisApp() { return panel.global<std::string>("openThisApp"); }
    std::vector<std::string> datas() { return panel.global<std::vector<std::string>>("datas"); }

    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(TileActionsTest, ATapOnATileClosesThePanelAndOpensItsApp) {
    open();
    std::string first = tileNames().front();
    panel.tapView(panel.tiles().front());
    device.run("wait 1");
    EXPECT_EQ(front(), first);
    EXPECT_EQ(panel.windowTags(), (std::vector<NSInteger>{21, -1}));
}

TEST_F(TileActionsTest, OnTheLockScreenTheAppOpensOnlyAfterTheDeviceUnlocks) {
    // open() does not fit here, since the panel has to come up after the display has gone off and
    // on again, which leaves the device locked.
    device.run(R"(settings {"enable": true}
boot
display off
display on
wait 1)");
    ASSERT_TRUE(SBLockScreenManager::sharedInstance()->isUILocked());
    // The message goes straight to the application object instead of through a touch.
    send<void>(UIApplication::sharedApplication(), "tap");
    device.run("wait 1");
    ASSERT_FALSE(panel.tiles().empty());
    std::string first = tileNames().front();
    panel.tapView(panel.tiles().front());
    device.run("wait 1");
    EXPECT_EQ(panel.windowTags(), (std::vector<NSInteger>{21, -1}));
    EXPECT_EQ(front(), "");
    // The choice waits in openThisApp while the passcode is on screen. It has to be emptied once
    // the app has opened, or it would still be pending at a later unlock.
    EXPECT_EQ(openThisApp(), first);
    EXPECT_TRUE(SBLockScreenManager::sharedInstance()->lockScreenViewController()->isPasscodeLockVisible());

    device.run("unlock\nwait 1");
    EXPECT_EQ(front(), first);
    EXPECT_EQ(openThisApp(), "");
}

TEST_F(TileActionsTest, ALongPressOpensTheMenuAndCancelTakesItAway) {
    open();
    CGFloat height = panel.panel()->frame().size.height;
    CGFloat top = panel.panel()->frame().origin.y;
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    ASSERT_TRUE(menu(100) && menu(101) && menu(102));
    EXPECT_EQ(cast<UILabel>(id(menu(100)))->text(), "Clear the badges of all these apps?");
    // The menu needs 110 points more height. With the top edge fixed, the bottom edge moves down
    // by all of it.
    EXPECT_EQ(panel.panel()->frame().size.height, height + 110);
    EXPECT_EQ(panel.panel()->frame().origin.y, top) << "the top edge stays in the default place";
    EXPECT_FALSE(panel.tileArea()->isUserInteractionEnabled());
    // Without the close setting a long press goes straight to the menu and leaves edit mode out.
    EXPECT_FALSE(panel.global<bool>("isEditing"));

    panel.tapView(menu(101));
    device.run("wait 1");
    EXPECT_FALSE(menu(100) || menu(101) || menu(102));
    EXPECT_EQ(panel.panel()->frame().size.height, height);
    EXPECT_TRUE(panel.tileArea()->isUserInteractionEnabled());
    EXPECT_EQ(panel.tiles().size(), 4u) << "Cancel closes nothing";
}

TEST_F(TileActionsTest, WithCloseALongPressTogglesCircularCloseIconsAndThenOpensTheMenu) {
    open(R"({"enable": true, "close": true})");
    // The icon is a circle 4 points smaller across than a badge, centred on the point (4, 4) of
    // the tile. A badge height of 24, for instance, gives r = 10 and a frame of (-6, -6, 20, 20).
    CGFloat r = (panel.global<CGFloat>("badgeHeight") - 4) * 0.5;
    // A radius of 0 would make the open icon's frame equal to the closed one, and the checks below
    // would prove nothing.
    ASSERT_GT(r, 0);
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    EXPECT_TRUE(panel.global<bool>("isEditing"));
    EXPECT_FALSE(menu(100));
    for (const auto& tile : panel.tiles()) {
        Ref<UIView> icon = PanelOpenCloseProbe::child(tile, -1);
        EXPECT_EQ(icon->frame(), CGRectMake(4 - r, 4 - r, 2 * r, 2 * r));
        EXPECT_EQ(icon->layer()->cornerRadius(), r);
    }
    panel.tapView(panel.tiles().front());
    device.run("wait 1");
    EXPECT_EQ(front(), "") << "in edit mode a tap on a tile opens nothing";

    // The second press is on another tile than the first: edit mode belongs to the whole panel,
    // not to the tile that started it.
    panel.pressView(panel.tiles().back(), 1);
    device.run("wait 1");
    EXPECT_FALSE(panel.global<bool>("isEditing"));
    for (const auto& tile : panel.tiles())
        EXPECT_EQ(PanelOpenCloseProbe::child(tile, -1)->frame(), CGRectMake(4, 4, 0, 0));
    EXPECT_TRUE(menu(100)) << "leaving edit mode opens the menu";
}

TEST_F(TileActionsTest, TheCloseIconClosesItsTileAndClearsTheBadge) {
    open(R"({"enable": true, "close": true})");
    // Outside edit mode the icon has no size, so a long press has to open it up before it can be
    // tapped.
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    std::string first = tileNames().front();
    panel.tapView(PanelOpenCloseProbe::child(panel.tiles().front(), -1));
    device.run("wait 2");
    std::vector<std::string> names = tileNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), first), 0);
    EXPECT_EQ(app(first)->badgeText(), "");
    std::vector<std::string> listed = datas();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), first), 0) << "out of the badge list";
}

TEST_F(TileActionsTest, OkClearsEveryTileAndTakesTheMenuAway) {
    open();
    std::vector<std::string> names = tileNames();
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    panel.tapView(menu(102));
    device.run("wait 2");
    // tiles() also returns the empty text, which has no layer name. A tile left over would show up
    // here by its bundle identifier.
    for (const auto& view : panel.tiles())
        EXPECT_EQ(view->layer()->name(), "") << "only the empty text is left";
    for (const auto& name : names)
        EXPECT_EQ(app(name)->badgeText(), "") << name;
    EXPECT_FALSE(menu(100) || menu(101) || menu(102));
}

TEST_F(TileActionsTest, AVerticalDragPastTheMiddleClosesATileAndAShortOneSpringsBack) {
    open();
    struct Case {
        CGFloat dx, dy;
        bool closes;
    };
    // The sideways drag comes last: the scroll view's bounce back, a scroll by code, leaves the area
    // scrolling, and tiles then spring back.
    for (const Case c : {Case{0, 15, false}, Case{0, 70, true}, Case{0, -70, true}, Case{90, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        // The front tile is taken anew on each pass, as the one before may be closed. Two of the
        // four cases close a tile, so the default four tiles last for the whole table.
        Ref<UIView> tile = panel.tiles().front();
        std::string name = tile->layer()->name();
        CGRect frame = tile->frame();
        panel.dragView(tile, c.dx, c.dy);
        device.run("wait 1");
        if (c.closes) {
            EXPECT_FALSE(panel.tile(name));
            EXPECT_EQ(app(name)->badgeText(), "");
        } else {
            EXPECT_EQ(tile->frame(), frame);
            EXPECT_NE(app(name)->badgeText(), "");
        }
        // The two flags are separate globals, and both have to be down again whether the tile
        // closed or sprang back.
        EXPECT_FALSE(panel.global<bool>("isSliding"));
        EXPECT_FALSE(panel.global<bool>("sliding"));
    }
}

TEST_F(TileActionsTest, ClosingTheMiddleOfThreeSlidesTheThirdIntoItsPlace) {
    // A badge of 0 takes the App Store off the list before the panel opens, which brings the four
    // default tiles down to three.
    device.run("settings {\"enable\": true}\nboot\nbadge " + appStore + " 0\nwait 1");
    panel.openByTouch();
    device.run("wait 1");
    std::vector<Ref<UIView>> tiles = panel.tiles();
    ASSERT_EQ(tiles.size(), 3u);
    CGRect second = tiles[1]->frame();
    CGRect firstFrame = tiles[0]->frame();
    panel.dragView(tiles[1], 0, 70);
    device.run("wait 1");
    ASSERT_EQ(panel.tiles().size(), 2u);
    EXPECT_EQ(panel.tiles()[0]->frame(), firstFrame);
    // The views kept from before the close are compared by identity: the third tile itself must
    // move into the gap, not a new view built in its place.
    EXPECT_EQ(panel.tiles()[1], tiles[2]);
    EXPECT_EQ(tiles[2]->frame().origin.x, second.origin.x);
}

namespace {

// Through the switcher's layouts from 8.0, by SIGTERM to its process on the simulated device before.
void expectClosingEndsTheApp(const char* profile) {
    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
    // The badge setting switches the panel to running apps, so closing a tile has a process to
    // end.
    device.run(std::string("device ") + profile +
               "\nsettings {\"enable\": true, \"badge\": true}\nboot\nwait 1");
    panel.openByTouch();
    device.run("wait 1");
    ASSERT_FALSE(panel.tiles().empty());
    std::string name = panel.tiles().front()->layer()->name();
    // The app has to be running beforehand, or the check after the drag would pass without any
    // close.
    ASSERT_TRUE(app(name)->isRunning());
    panel.dragView(panel.tiles().front(), 0, 70);
    device.run("wait 2");
    EXPECT_FALSE(app(name)->isRunning());
    EXPECT_FALSE(panel.tile(name));
}

} // namespace

TEST(TileActionsRunningApps, ClosingATileEndsTheAppOnIOS8) {
    expectClosingEndsTheApp("ipad-air2");
}

TEST(TileActionsRunningApps, ClosingATileEndsTheAppOnIOS7) {
    expectClosingEndsTheApp("ipad2-ios7");
}

TEST(TileActionsResizeRule, TheMenuGrowsThePanelWherePlacementSaysAndCancelReturnsIt) {
    struct Case {
        const char* settings;
        bool reachability;
        const char* keeps; // "top", "bottom" or "middle"
    };
    // Without rech the fixed edge follows reachability: the top when it is off, the bottom when it
    // is on. With rech the position setting decides, as the third row shows: the top stays even
    // with reachability on.
    for (const Case& c :
         {Case{R"({"enable": true})", false, "top"}, Case{R"({"enable": true})", true, "bottom"},
          Case{R"({"enable": true, "rech": true, "position": "top"})", true, "top"},
          Case{R"({"enable": true, "rech": true, "position": "bottom"})", false, "bottom"},
          Case{R"({"enable": true, "rech": true, "position": "middle"})", false, "middle"}}) {
        SCOPED_TRACE(std::string(c.settings) + (c.reachability ? " reachability" : ""));
        SimulatedDevice device;
        PanelOpenCloseProbe panel{device};
        device.run(std::string("settings ") + c.settings + "\nboot\nwait 1");
        if (c.reachability)
            device.run("reachability on\nwait 1");
        panel.openByTouch();
        device.run("wait 1");
        ASSERT_TRUE(panel.panel());
        CGRect before = panel.panel()->frame();
        panel.pressView(panel.tiles().front(), 1);
        device.run("wait 1");
        CGRect grown = panel.panel()->frame();
        EXPECT_EQ(grown.size.height, before.size.height + 110);
        EXPECT_EQ(grown.origin.x, before.origin.x);
        // The middle is worked out from the grown height on a screen 1024 points high, so of the
        // 110 points added 55 go above and 55 below.
        if (std::string(c.keeps) == "top")
            EXPECT_EQ(grown.origin.y, before.origin.y);
        else if (std::string(c.keeps) == "bottom")
            EXPECT_EQ(CGRectGetMaxY(grown), CGRectGetMaxY(before));
        else
            EXPECT_EQ(grown.origin.y, (1024 - grown.size.height) * 0.5);

        panel.tapView(PanelOpenCloseProbe::child(panel.container(), 101));
        device.run("wait 1");
        EXPECT_EQ(panel.panel()->frame().size.height, before.size.height);
        // The extension is loaded once per process: the next device starts from a closed panel.
        device.run("tap 700 1000\nwait 1");
    }
}

TEST_F(TileActionsTest, SetEditingLeavesEditModeAndClosesTheIcons) {
    open(R"({"enable": true, "close": true})");
    panel.pressView(panel.tiles().front(), 1);
    device.run("wait 1");
    ASSERT_TRUE(panel.global<bool>("isEditing"));
    // Sending the message takes the place of pressing the menu button, the other way out of edit
    // mode. Unlike a long press it must not bring up the menu.
    send<void>(SBUIController::sharedInstance(), "setEditing");
    device.run("wait 1");
    EXPECT_FALSE(panel.global<bool>("isEditing"));
    for (const auto& tile : panel.tiles())
        EXPECT_EQ(PanelOpenCloseProbe::child(tile, -1)->frame(), CGRectMake(4, 4, 0, 0));
    EXPECT_FALSE(menu(100)) << "leaving edit mode by the menu button opens no menu";
}
