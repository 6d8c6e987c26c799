#include "host/springboard/SpringBoard.h"
#include "host/uikit/statusbar/UIStatusBar.h"
#include "host/uikit/statusbar/UIStatusBarForegroundView.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"
#include "host/uikit/statusbar/UIStatusBarWindow.h"
#include "tests/support/SimulatedDevice.h"
#include "tests/support/SupervisedDevice.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

// The device's one status bar, SpringBoard's, over the Settings app and other apps in front.
namespace {

struct Pixels {
    cairo_surface_t* surface;

    // Red, green and blue of a pixel at scale 1.
    std::array<int, 3> at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(surface) +
                                   std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface);
        const auto pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
        return {int(pixel >> 16 & 0xff), int(pixel >> 8 & 0xff), int(pixel & 0xff)};
    }
    // Pixels of the rectangle darker than mid grey: drawn text on a light bar.
    int darkIn(int x0, int y0, int x1, int y1) const {
        int dark = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto [r, g, b] = at(x, y);
                dark += r + g + b < 3 * 128;
            }
        return dark;
    }
    // The largest difference of any channel from the rectangle's first pixel.
    int spreadIn(int x0, int y0, int x1, int y1) const {
        const auto first = at(x0, y0);
        int spread = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto pixel = at(x, y);
                for (int channel = 0; channel < 3; ++channel)
                    spread = std::max(spread, std::abs(pixel[channel] - first[channel]));
            }
        return spread;
    }
};

bool itemsAreDark() {
    Ref<UIStatusBarWindow> window = cast<UIStatusBarWindow>(SpringBoard::shared()->statusBarWindow());
    const auto& items = window->statusBar()->foregroundView()->subviews();
    EXPECT_FALSE(items.empty());
    return std::all_of(items.begin(), items.end(), [](const Ref<UIView>& view) {
        Ref<UIStatusBarItemView> item = cast<UIStatusBarItemView>(view);
        return item && item->hasDarkContent();
    });
}

TEST(StatusBarOverApps, ItsItemsAreBlackOverAnAppInFrontAndWhiteOverTheWallpaperAndTheLockScreen) {
    SimulatedDevice device;
    device.run("boot");
    EXPECT_FALSE(itemsAreDark());
    device.run("launch com.apple.MobileSMS");
    EXPECT_TRUE(itemsAreDark());
    device.run("display off\ndisplay on");
    EXPECT_FALSE(itemsAreDark()) << "on the lock screen";
    device.run("unlock");
    EXPECT_TRUE(itemsAreDark());
    device.run("home");
    EXPECT_FALSE(itemsAreDark());
}

// The time sits in the middle of the bar: about x 360 to 410 upright, y 490 to 535 along the right edge
// once turned to landscape left.
TEST(StatusBarOverApps, OverTheSettingsAppOneDarkBarShowsAndTurnsWithTheApp) {
    SupervisedDevice device;
    device.run("boot\nsettings-app open");
    Surface upright = device.supervisor().frame(1);
    EXPECT_GT((Pixels{upright.get()}.darkIn(330, 0, 440, 20)), 30) << "dark text over the Settings app";

    device.run("settings-app rotate 3");
    Surface turned = device.supervisor().frame(1);
    const Pixels pixels{turned.get()};
    EXPECT_GT(pixels.darkIn(748, 460, 768, 570), 30) << "the bar along the turned top edge";
    EXPECT_LE(pixels.spreadIn(0, 0, 600, 20), 8) << "nothing of a bar left along the upright top edge";
    EXPECT_EQ(device.dump("springboard")["interfaceOrientation"], 3);
}

} // namespace
