/*
 * Checks the status bar from its window down to the single item views, and the items that
 * libstatusbar adds to it. The tests reach the views through the window's subviews and find them
 * by indicator name, looking them up anew after a change because the bar may replace its views.
 * Hooks on the item view class record calls in recordedCalls() and show in what order views are
 * made. Images, hooks and the clock that launching should already see are set up before launch().
 */
#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/RunLoop.h"
#include "host/foundation/WallClock.h"
#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/libstatusbar/LSStatusBarServer.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarForegroundView.h"
#include "host/uikit/statusbar/UIStatusBarItem.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"
#include "host/uikit/statusbar/_UILegibilityImageSet.h"
#include "tests/host/springboard/SpringBoardHarness.h"

#include <cairo.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

// Filled in by MSHookMessageEx; the hook below needs it to pass the call on.
void (*previousSetInteraction)(id, SEL, BOOL) = nullptr;
// As the extension keeps status-bar item views interactive.
void keepInteractive(id self, SEL selector, BOOL) {
    // Notes the call, then passes YES on whatever the caller asked for, so the bar's own NO has no
    // effect.
    recordedCalls().push_back(selector.name());
    previousSetInteraction(self, selector, YES);
}
id (*previousInitWithItem)(id, SEL, id, id, int, id) = nullptr;
// Records only after the original init has returned. A setter called from inside init would
// therefore stand before it in the list, which lets a test tell that the setter comes afterwards.
id initWithItem(id self, SEL selector, id item, id data, int actions, id style) {
    id view = previousInitWithItem(self, selector, item, data, actions, style);
    recordedCalls().push_back(selector.name());
    return view;
}

// The folder a test's status item names for its images.
const std::string imageDirectory = "/Library/Application Support/StatusBarTest/";

// A 20-point square status image, as libstatusbar finds one by name.
void writeStatusImage(const std::string& name, double scale) {
    // Points times scale: at scale 2 the file is 40 pixels wide and named "@2x.png", at scale 1 it
    // is 20 pixels and ".png".
    int pixels = static_cast<int>(20 * scale);
    std::string file = name + (scale >= 2 ? "@2x.png" : ".png");
    // The leading slash is cut off because joining a path with an absolute one drops the left
    // side, and the file would land outside the device's root.
    std::filesystem::path path = DeviceFileSystem::current()->root() / imageDirectory.substr(1) / file;
    std::filesystem::create_directories(path.parent_path());
    // Nothing is drawn: a new cairo image surface is transparent, and the tests look only at the
    // size and the name.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels, pixels);
    cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    // Checks through the device's own path, which shows that the host path written above is the
    // same file.
    ASSERT_TRUE(DeviceFileSystem::current()->fileExists(imageDirectory + file));
}

class StatusBarTest : public ::testing::Test {
protected:
    // Kept out of the constructor so that a test can write images, install hooks or set the clock
    // before the bar is built.
    void launch() { window = cast<UIStatusBarWindow>(send<id>(device.launch(), "statusBarWindow")); }
    // Walks window, bar, foreground, items. Index 0 is the bar and index 1 its foreground, after
    // the background, so a change in that order breaks each test that uses this.
    std::vector<Ref<UIStatusBarItemView>> itemViews() const {
        std::vector<Ref<UIStatusBarItemView>> views;
        for (const auto& view : window->subviews()[0]->subviews()[1]->subviews())
            views.push_back(cast<UIStatusBarItemView>(view));
        return views;
    }
    std::vector<std::string> indicatorNames() const {
        std::vector<std::string> names;
        for (const auto& view : itemViews())
            names.push_back(send<std::string>(send<id>(view, "item"), "indicatorName"));
        return names;
    }
    // Gives the first view with that indicator name, or null if the bar holds none.
    Ref<UIStatusBarItemView> viewNamed(const std::string& name) const {
        for (const auto& view : itemViews()) {
            if (view->item()->indicatorName() == name)
                return view;
        }
        return nullptr;
    }

    // Declared before window, so it is destroyed after it: the reference to the window goes while
    // the harness still exists.
    SpringBoardHarness device;
    Ref<UIStatusBarWindow> window;
};

} // namespace

TEST_F(StatusBarTest, TheBarHoldsABackgroundThenTheForegroundWithOneViewPerItem) {
    launch();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowLevel(), UIWindowLevelStatusBar);
    Ref<UIStatusBar> bar = cast<UIStatusBar>(window->subviews()[0]);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->subviews().size(), 2u);
    EXPECT_TRUE(cast<UIStatusBarForegroundView>(bar->subviews()[1]));
    EXPECT_THAT(indicatorNames(), ElementsAre("WiFi", "Time", "Battery"));
    for (const auto& view : itemViews())
        EXPECT_FALSE(view->isUserInteractionEnabled()) << "the bar takes the touches, not its items";
    CGRect wifi = viewNamed("WiFi")->frame();
    CGRect time = viewNamed("Time")->frame();
    CGRect battery = viewNamed("Battery")->frame();
    EXPECT_LT(CGRectGetMaxX(wifi), time.origin.x);
    // 384 is half of the 768-point width: the time is centred on the screen, not in the space
    // between its neighbours.
    EXPECT_NEAR(CGRectGetMidX(time), 384, 1);
    EXPECT_NEAR(CGRectGetMaxX(battery), 768 - UIStatusBarForegroundView::edgeInset, 0.01);
}

TEST_F(StatusBarTest, EachItemViewIsMadeThroughItsInitThenToldToTakeNoTouches) {
    Class* itemView = objc_getClass("UIStatusBarItemView");
    // Hooked before launch(), as the views are made while the bar is built and would otherwise be
    // missed.
    MSHookMessageEx(itemView, "initWithItem:data:actions:style:", &initWithItem, &previousInitWithItem);
    MSHookMessageEx(itemView, "setUserInteractionEnabled:", &keepInteractive, &previousSetInteraction);
    launch();
    // Three pairs, for WiFi, Time and Battery. Each view is finished before the next one is begun.
    EXPECT_THAT(recordedCalls(),
                ElementsAre("initWithItem:data:actions:style:", "setUserInteractionEnabled:",
                            "initWithItem:data:actions:style:", "setUserInteractionEnabled:",
                            "initWithItem:data:actions:style:", "setUserInteractionEnabled:"));
    for (const auto& view : itemViews())
        EXPECT_TRUE(view->isUserInteractionEnabled()) << "a hook on the item views decides";
}

TEST_F(StatusBarTest, AVisibleStatusItemShowsItsImageOnTheRightAndIsMadeAfreshOnEachChange) {
    writeStatusImage("Trivela", 2);
    writeStatusImage("TrivelaSwitcher", 2);
    launch();
    // The class object is itself sent alloc, as code that knows the class only by name would do.
    // The 2 is the alignment, which here places the item on the right.
    Ref<LSStatusBarItem> item = cast<LSStatusBarItem>(
        send<id>(send<id>(id(objc_getClass("LSStatusBarItem")), "alloc"),
                 "initWithIdentifier:alignment:", std::string("a.b.item"), NSInteger(2)));
    send<void>(item, "setImageName:", std::string("Trivela"));
    // The item already has a view, found by its image name, but the name alone does not lead to a
    // file.
    EXPECT_FALSE(send<id>(send<id>(viewNamed("Trivela"), "contentsImage"), "image"))
        << "no image before the item names its folder";
    send<void>(item, "setImageDirectory:", imageDirectory);
    // The added item comes last among the subviews although it stands left of the battery, so this
    // order is not the order on screen.
    EXPECT_THAT(indicatorNames(), ElementsAre("WiFi", "Time", "Battery", "Trivela"));
    Ref<UIStatusBarItemView> first = viewNamed("Trivela");
    EXPECT_LT(CGRectGetMaxX(first->frame()), viewNamed("Battery")->frame().origin.x) << "left of the battery";
    Ref<UIImage> image = cast<UIImage>(send<id>(send<id>(first, "contentsImage"), "image"));
    ASSERT_TRUE(image);
    // The 40-pixel file counts as 20 points, since it was found as the @2x image.
    EXPECT_EQ(image->size(), CGSizeMake(20, 20));

    Class* itemView = objc_getClass("UIStatusBarItemView");
    // Hooked only now, so that the views made so far do not count and the 4 calls below are those
    // of one change: WiFi, Time, Battery and the item.
    MSHookMessageEx(itemView, "initWithItem:data:actions:style:", &initWithItem, &previousInitWithItem);
    send<void>(item, "setImageName:", std::string("TrivelaSwitcher"));
    EXPECT_EQ(recordedCalls().size(), 4u) << "every item view is made again";
    EXPECT_NE(viewNamed("TrivelaSwitcher"), first);

    send<void>(item, "setVisible:", NO);
    EXPECT_THAT(indicatorNames(), ElementsAre("WiFi", "Time", "Battery"));
    EXPECT_FALSE(send<BOOL>(item, "isVisible"));
    // Shown again before the reference is dropped, so that its absence afterwards comes from the
    // item being gone and not from its being hidden.
    send<void>(item, "setVisible:", YES);
    item = nullptr;
    EXPECT_THAT(indicatorNames(), ElementsAre("WiFi", "Time", "Battery"))
        << "an item that is gone is not shown";
}

TEST_F(StatusBarTest, ImagesAreFoundByNameOnlyInsideTheirFolder) {
    writeStatusImage("Plain", 1);
    launch();
    EXPECT_EQ(LSStatusBarServer::imagePath(imageDirectory, "Plain", 2), imageDirectory + "Plain.png")
        << "the 1x file serves when there is no 2x one";
    // Without its closing slash the folder must give the same path as with it.
    std::string unslashed = imageDirectory.substr(0, imageDirectory.size() - 1);
    EXPECT_EQ(LSStatusBarServer::imagePath(unslashed, "Plain", 1), imageDirectory + "Plain.png");
    // An empty name, a name with a slash or a leading dot, and a name without a file all give the
    // empty string, which stands for no image.
    for (const char* name : {"", "../Plain", "sub/Plain", ".hidden", "Missing"})
        EXPECT_EQ(LSStatusBarServer::imagePath(imageDirectory, name, 2), "") << name;
    // The second folder is the same path without its leading slash; it is refused rather than
    // taken as relative to something.
    for (const std::string& folder : {std::string(), unslashed.substr(1)})
        EXPECT_EQ(LSStatusBarServer::imagePath(folder, "Plain", 1), "")
            << "no folder, or a relative one: " << folder;
}

TEST_F(StatusBarTest, TheBarRunsAlongTheTopOfTheInterfaceInEachOrientation) {
    launch();
    struct Case {
        long orientation;
        CGRect frame;
    };
    // The frames are in the screen's fixed portrait coordinates, 768 by 1024. In orientation 3 the
    // interface's top is the right edge, so x is 768 - 20 = 748; in 2 it is the bottom edge, so y
    // is 1024 - 20 = 1004. Upright comes last, so that it too is reached by a turn.
    for (const Case& c : {Case{3, CGRectMake(748, 0, 20, 1024)}, Case{4, CGRectMake(0, 0, 20, 1024)},
                          Case{2, CGRectMake(0, 1004, 768, 20)}, Case{1, CGRectMake(0, 0, 768, 20)}}) {
        springboardEvents::rotate(c.orientation);
        CGRect frame = window->frame();
        EXPECT_NEAR(frame.origin.x, c.frame.origin.x, 0.01) << c.orientation;
        EXPECT_NEAR(frame.origin.y, c.frame.origin.y, 0.01) << c.orientation;
        EXPECT_NEAR(frame.size.width, c.frame.size.width, 0.01) << c.orientation;
        EXPECT_NEAR(frame.size.height, c.frame.size.height, 0.01) << c.orientation;
    }
}

TEST_F(StatusBarTest, TheTimeIsRedrawnAsTheMinuteTurns) {
    // Set before launch(), so that the bar first draws 9:59. Half a minute is left until the hour.
    ASSERT_TRUE(WallClock::current().setDateTime("2014-10-20T09:59:30"));
    launch();
    CGFloat before = viewNamed("Time")->frame().size.width;
    // 09:59:30 plus 31 seconds is 10:00:01, just past the turn of the minute.
    RunLoop::main().runFor(31);
    EXPECT_GT(viewNamed("Time")->frame().size.width, before) << "10:00 AM is wider than 9:59 AM";
    // The wider text must be centred again, not merely grow to one side.
    EXPECT_NEAR(CGRectGetMidX(viewNamed("Time")->frame()), 384, 1);
}
