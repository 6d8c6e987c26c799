/*
 * Checks what the home, front app, lock, display-off, banner and switcher screens put on the
 * display, both through their views and through the pixels of screenshots. Each test gets its own
 * booted device at a fixed clock time, runs text commands on it, and saves PNG shots that are read
 * back with cairo. Many tests take a shot of the home screen first and compare later shots with
 * it, so that shot must come before the command under test. Sample points were placed beside icons
 * and text, and depend on the 768 by 1024 layout.
 */
#include "host/springboard/Screens.h"

#include "host/foundation/WallClock.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Surface.h"
#include "host/springboard/BannerScreen.h"
#include "host/springboard/DisplayOffScreen.h"
#include "host/springboard/FrontAppScreen.h"
#include "host/springboard/LockScreen.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SwitcherScreen.h"
#include "host/springboard/WallpaperView.h"
#include "host/uikit/UIImageView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/SimulatedDevice.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A shot of the screen at scale 1, read by screen point.
class Shot {
public:
    // Takes over the surface, which then lives as long as the shot, so an earlier shot stays
    // readable after later ones are taken.
    explicit Shot(Surface surface) : m_surface(std::move(surface)) {}
    Pixel at(double x, double y) const { return pixelAt(m_surface.get(), int(x), int(y)); }
    // Adds the three channels, so a difference of 40 between two shots means about 13 per channel,
    // and 0 means pure black.
    int brightness(double x, double y) const {
        const Pixel p = at(x, y);
        return p.red + p.green + p.blue;
    }

private:
    Surface m_surface;
};

// Allows a difference of 2 in each channel for rounding in drawing and scaling: red 10 and 12
// match, 10 and 13 do not.
bool samePixel(const Pixel& a, const Pixel& b) {
    return std::abs(a.red - b.red) <= 2 && std::abs(a.green - b.green) <= 2 && std::abs(a.blue - b.blue) <= 2;
}

// A screen whose window is null counts as not shown, so the check can be made before the screen
// was ever used.
bool isShown(const Ref<UIWindow>& window) {
    return window && !window->isHidden();
}

class ScreensTest : public ::testing::Test {
protected:
    // The clock is set before boot, which gives the lock screen test a known time and date.
    void SetUp() override { device.run("clock 2026-12-18T09:41:00\nboot"); }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    Shot shoot() {
        // The counter gives each shot of a test its own file: shot0.png, shot1.png and so on.
        const std::filesystem::path file = m_folder / ("shot" + std::to_string(m_shots++) + ".png");
        device.run("shot " + file.string() + " 1");
        Surface surface = adoptSurface(cairo_image_surface_create_from_png(file.c_str()));
        // A failed load still yields a cairo surface, one in an error state, so the status has to
        // be looked at. EXPECT is used because ASSERT needs a function returning void.
        EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        return Shot(std::move(surface));
    }

    SimulatedDevice device;
    // The process id keeps test processes that run at the same time from removing each other's
    // shots.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("trivela-screens-" + std::to_string(getpid()));
    int m_shots = 0;
};

} // namespace

TEST_F(ScreensTest, TheHomeScreenStandsOnAGradientWallpaper) {
    Ref<UIWindow> home = SBIconController::sharedInstance()->homeScreenWindow();
    ASSERT_FALSE(home->subviews().empty());
    // Subviews are ordered from back to front, so the first one is what everything else is drawn
    // over. The cast gives null for a view of another class.
    Ref<WallpaperView> wallpaper = cast<WallpaperView>(home->subviews().front());
    ASSERT_TRUE(wallpaper) << "the wallpaper is at the back";
    EXPECT_TRUE(cast<CAGradientLayer>(wallpaper->layer()));

    const Shot shot = shoot();
    // Beside the icons, the top left is bluer and the lower right redder.
    const Pixel top = shot.at(4, 30), bottom = shot.at(764, 880);
    EXPECT_GT(top.blue, top.red) << top;
    // The margin of 30 asks for a visible change of colour, not a rounding difference.
    EXPECT_GT(bottom.red, top.red + 30) << top << " " << bottom;
}

TEST_F(ScreensTest, TheAppInFrontShowsItsSnapshotUntilTheHomeButton) {
    const Shot home = shoot();
    device.run("launch com.apple.MobileSMS");
    Ref<UIWindow> window = FrontAppScreen::shared().window();
    ASSERT_TRUE(isShown(window));
    EXPECT_EQ(window->windowLevel(), screens::frontAppLevel);
    Ref<UIImageView> snapshot = cast<UIImageView>(window->subviews().front());
    ASSERT_TRUE(snapshot && snapshot->image()) << "the fixture has a portrait snapshot";

    // The screen below the status bar is the snapshot's, pixel for pixel.
    const Shot front = shoot();
    // The shot has one pixel per point, the snapshot has scale pixels per point. At scale 2,
    // screen point (384, 100) is compared with image pixel (768, 200).
    const double scale = snapshot->image()->scale();
    cairo_surface_t* image = snapshot->image()->CGImage()->surface();
    for (double y : {100.0, 500.0, 1000.0}) {
        EXPECT_TRUE(samePixel(front.at(384, y), pixelAt(image, int(384 * scale), int(y * scale))))
            << "y " << y << ": " << front.at(384, y);
    }

    device.run("home");
    EXPECT_FALSE(isShown(window));
    // At x 4 the sample lies beside the icons, on bare wallpaper.
    EXPECT_TRUE(samePixel(shoot().at(4, 500), home.at(4, 500))) << "the home screen again";
}

TEST_F(ScreensTest, TheLockScreenShowsTheTimeOverTheDarkenedHomeScreenAndADarkDisplayIsBlack) {
    const Shot home = shoot();
    device.run("display off");
    ASSERT_TRUE(isShown(DisplayOffScreen::shared().window()));
    const Shot dark = shoot();
    // The point (384, 10) lies in the status bar, which the display-off window must cover as well.
    for (auto [x, y] : {std::pair{5.0, 5.0}, {384.0, 10.0}, {384.0, 512.0}, {760.0, 1020.0}})
        EXPECT_EQ(dark.brightness(x, y), 0) << "black even under the status bar at " << x << ", " << y;

    device.run("display on");
    EXPECT_FALSE(isShown(DisplayOffScreen::shared().window()));
    LockScreen& lock = LockScreen::shared();
    ASSERT_TRUE(isShown(lock.window()));
    // The lock screen stays below the status bar's level, so the bar is still drawn over it.
    EXPECT_LT(lock.window()->windowLevel(), UIWindowLevelStatusBar);
    EXPECT_EQ(lock.timeLabel()->text(), "9:41");
    EXPECT_EQ(lock.dateLabel()->text(), "Friday, December 18");
    EXPECT_EQ(lock.slideLabel()->text(), LockScreen::slideText);
    EXPECT_TRUE(lock.passcodeScreen()->isHidden());
    // 125 seconds after 9:41:00 it is 9:43:05, well inside the minute, so small steps of the clock
    // elsewhere do not change the expected text.
    device.run("wait 125");
    EXPECT_EQ(lock.timeLabel()->text(), "9:43") << "the time turns over with the minutes";

    const Shot locked = shoot();
    EXPECT_LT(locked.brightness(4, 500) + 40, home.brightness(4, 500)) << "the home screen darkened";
    EXPECT_GT(locked.brightness(4, 500), 0) << "and still seen through";
    // Where exactly a digit's stroke falls is not known, so one row is scanned across the time
    // label and the brightest sample kept. A sum above 600 means more than 200 per channel on
    // average.
    int brightest = 0;
    for (double x = 300; x <= 470; x += 2)
        brightest = std::max(brightest, locked.brightness(x, 115));
    EXPECT_GT(brightest, 600) << "white digits of the time";

    device.run("unlock");
    // No time has passed since the command, so the window must still be there; it is hidden only
    // once the fade has run.
    EXPECT_TRUE(isShown(lock.window())) << "the lock screen fades out";
    device.run("wait 0.5");
    EXPECT_FALSE(isShown(lock.window()));
    EXPECT_TRUE(samePixel(shoot().at(4, 500), home.at(4, 500)));
}

TEST_F(ScreensTest, ThePasscodeScreenHasATitleAndTenRoundKeys) {
    device.run("display off\ndisplay on");
    Ref<SBLockScreenManager> manager = SBLockScreenManager::sharedInstance();
    // The keys are brought up by sending the controller its message directly, without animation,
    // so no fixture with a passcode and no slide is needed.
    send<void>(manager->lockScreenViewController(),
               "setPasscodeLockVisible:animated:withUnlockSource:andOptions:", YES, NO, 0, id());
    device.run("wait 0.5"); // the lock screen's fade-in
    LockScreen& lock = LockScreen::shared();
    Ref<PasscodeScreen> passcode = lock.passcodeScreen();
    ASSERT_FALSE(passcode->isHidden());
    EXPECT_TRUE(lock.timeLabel()->isHidden());
    EXPECT_TRUE(lock.slideLabel()->isHidden());
    EXPECT_EQ(passcode->titleLabel()->text(), "Enter Passcode");
    ASSERT_EQ(passcode->keys().size(), 10u);
    for (std::size_t i = 0; i < passcode->keys().size(); ++i) {
        const Ref<UIView>& key = passcode->keys()[i];
        // A radius of half the width turns a square key into a circle.
        EXPECT_EQ(key->layer()->cornerRadius(), key->bounds().size.width / 2) << "key " << i;
        Ref<UILabel> digit = cast<UILabel>(key->subviews().front());
        ASSERT_TRUE(digit);
        // Index 0 gives "1", index 8 gives "9", and index 9 gives 10 % 10, which is "0".
        EXPECT_EQ(digit->text(), std::to_string((i + 1) % 10));
    }
    // 0 sits below 8, keys do not overlap.
    EXPECT_EQ(passcode->keys()[9]->frame().origin.x, passcode->keys()[7]->frame().origin.x);
    EXPECT_GT(passcode->keys()[9]->frame().origin.y, CGRectGetMaxY(passcode->keys()[7]->frame()));
    EXPECT_GT(passcode->keys()[1]->frame().origin.x, CGRectGetMaxX(passcode->keys()[0]->frame()));

    // The key's ring is drawn: brighter at its edge than at its centre.
    const CGRect five = passcode->convertRectToView(passcode->keys()[4]->frame(), nullptr);
    const Shot shot = shoot();
    // Both samples lie on the middle line of the key 5: one point in from its left edge hits the
    // ring, ten points in falls inside it, where it is darker by more than 100.
    EXPECT_GT(shot.brightness(CGRectGetMinX(five) + 1, CGRectGetMidY(five)),
              shot.brightness(CGRectGetMinX(five) + 10, CGRectGetMidY(five)) + 100);

    device.run("display off\ndisplay on");
    EXPECT_TRUE(passcode->isHidden()) << "the lock screen starts afresh each time";
}

TEST_F(ScreensTest, ABannerShowsItsTextAtTheTopForFiveSeconds) {
    const Shot home = shoot();
    device.run("banner See you at 8");
    BannerScreen& banner = BannerScreen::shared();
    ASSERT_TRUE(isShown(banner.window()));
    EXPECT_LT(banner.window()->windowLevel(), UIWindowLevelStatusBar);
    std::vector<std::string> texts;
    // The bar is the window's first subview, and its labels come in the order title, then message.
    for (const Ref<UIView>& view : banner.window()->subviews().front()->subviews())
        texts.push_back(cast<UILabel>(view)->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Messages", "See you at 8"}));

    device.run("wait 0.5"); // the bar slides down
    const Shot shown = shoot();
    // The point at x 740 is near the right end of the bar, away from its text.
    EXPECT_LT(shown.brightness(740, 60) + 40, home.brightness(740, 60)) << "a dark bar at the top";
    EXPECT_TRUE(
        samePixel(shown.at(740, BannerScreen::barHeight + 20), home.at(740, BannerScreen::barHeight + 20)))
        << "only the top is covered";

    // With the half second above, 6.5 seconds have passed: the five of the banner and time for it
    // to leave.
    device.run("wait 6");
    EXPECT_FALSE(isShown(banner.window()));
}

TEST_F(ScreensTest, TheSwitcherShowsTheRecentAppsInOrderOverTheDimmedScreen) {
    device.run("launch com.apple.mobilesafari\nlaunch com.apple.MobileSMS\nhome\nhome2");
    SwitcherScreen& switcher = SwitcherScreen::shared();
    ASSERT_TRUE(isShown(switcher.window()));
    const std::vector<std::string> order = SBAppSwitcherModel::sharedInstance()->identifiers();
    const std::vector<std::string>& shown = switcher.shownIdentifiers();
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "com.apple.MobileSMS");
    EXPECT_EQ(shown[1], "com.apple.mobilesafari");
    // The switcher may show fewer apps than the model remembers, so only as many of the model's
    // first entries are compared as are shown.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + long(shown.size())), shown);
    // A snapshot card and an icon below it for each app.
    const auto& views = switcher.window()->subviews();
    ASSERT_EQ(views.size(), 2 * shown.size());
    // Cards and icons alternate, so i steps by two and i / 2 is the app's index: views 2 and 3
    // belong to app 1.
    for (std::size_t i = 0; i < views.size(); i += 2) {
        EXPECT_TRUE(cast<UIImageView>(views[i])->image()) << shown[i / 2] << " has a snapshot";
        EXPECT_GT(views[i + 1]->frame().origin.y, CGRectGetMaxY(views[i]->frame()));
        EXPECT_TRUE(cast<UIImageView>(views[i + 1])->image()) << shown[i / 2] << " has an icon";
    }

    const Shot shot = shoot();
    EXPECT_LT(shot.brightness(4, 990), 150) << "the screen dimmed";
    const CGRect card = views[0]->frame();
    EXPECT_GT(shot.brightness(CGRectGetMidX(card), CGRectGetMidY(card)), 150) << "a bright snapshot card";

    device.run("home");
    EXPECT_FALSE(isShown(switcher.window()));
    // This time the switcher opens over an app instead of the home screen. Launching that same app
    // changes nothing about which app is in front, yet must still close the switcher.
    device.run("launch com.apple.MobileSMS\nhome2");
    ASSERT_TRUE(isShown(switcher.window()));
    device.run("launch com.apple.MobileSMS");
    EXPECT_FALSE(isShown(switcher.window())) << "picking the app in front leaves the switcher too";
}
