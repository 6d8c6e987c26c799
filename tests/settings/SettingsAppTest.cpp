/*
 * Checks the Settings app as a process: that it and SpringBoard exclude each other, that dumps and
 * unknown labels are answered properly, and that a screenshot has the right colours. Commands that
 * must succeed go through run, those whose refusal is tested through status, where 2 means
 * refused. The last test calls host::system directly and needs no device.
 */
#include "host/foundation/SystemCommand.h"
#include "host/runtime/ClassTable.h"
#include "sim/CommandRegistry.h"
#include "tests/settings/PaneTestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <memory>

// The Settings app of a process of its own: what it runs beside, its dumps, its errors, its shot. Each test
// is a Settings app process of its own.
namespace {

using namespace paneTest;

// objc_getClass gives null for a class that is not registered, which shows that SpringBoard's
// classes were not even loaded.
TEST(SettingsApp, RunsWithoutSpringBoardAndRefusesToBootIt) {
    SimulatedDevice device;
    device.run("settings-app open");
    EXPECT_EQ(objc_getClass("SpringBoard"), nullptr);
    EXPECT_EQ(objc_getClass("SBIconView"), nullptr);
    EXPECT_NE(objc_getClass("TrivelaSettingsController"), nullptr);
    EXPECT_EQ(device.status("boot"), 2);
}

TEST(SettingsApp, NeverOpensBesideSpringBoard) {
    SimulatedDevice device;
    device.run("boot");
    EXPECT_EQ(device.status("settings-app open"), 2);
    EXPECT_NE(objc_getClass("SpringBoard"), nullptr);
}

TEST(SettingsApp, EveryDumpAnswersInItsProcess) {
    SimulatedDevice device;
    device.run("settings-app open");
    // Walks the registry itself, so a newly registered dump is covered too. With no SpringBoard,
    // `home` answers null instead of failing.
    for (const std::string& name : CommandRegistry::shared().dumpNames())
        EXPECT_EQ(device.status("dump " + name), 0) << name;
    EXPECT_EQ(device.dump("home"), nullptr);
}

TEST(SettingsApp, AnUnknownLabelNamesTheLabelsOnScreen) {
    SimulatedDevice device;
    device.run("settings-app open");
    std::ostringstream errors;
    // std::cerr must get its own buffer back before `errors` goes out of scope. A failed EXPECT
    // does not leave the test, so the restoring line is still reached.
    auto* old = std::cerr.rdbuf(errors.rdbuf());
    EXPECT_EQ(device.status("settings-app tap Nowhere"), 2);
    std::cerr.rdbuf(old);
    EXPECT_NE(errors.str().find("\"Configuration\""), std::string::npos) << errors.str();
}

TEST(SettingsApp, AnIPhoneShowsAnEmptyPane) {
    SimulatedDevice device;
    device.run("device iphone5s\nsettings-app open");
    EXPECT_TRUE(device.dump("pane")["groups"].empty());
}

TEST(SettingsApp, CloseTakesItAwayAndTheDumpAnswersNull) {
    SimulatedDevice device;
    EXPECT_EQ(device.dump("pane"), nullptr);
    device.run("settings-app open\nsettings-app close");
    EXPECT_EQ(device.dump("pane"), nullptr);
    EXPECT_EQ(device.status("settings-app tap Configuration"), 2);
}

// The screenshot is the Settings app with its status bar: black items over the grouped grey.
TEST(SettingsApp, TheShotDrawsThePaneUnderABlackStatusBar) {
    SimulatedDevice device;
    const std::string file = (device.simulator().root() / "settings-shot.png").string();
    device.run("settings-app open\nshot " + file);
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> image(
        cairo_image_surface_create_from_png(file.c_str()), cairo_surface_destroy);
    // cairo gives an error surface, not null, for a file it cannot read, so the status is checked
    // before the pixels are used.
    ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
    const unsigned char* pixels = cairo_image_surface_get_data(image.get());
    const int stride = cairo_image_surface_get_stride(image.get());
    auto pixel = [&](int x, int y) {
        // Rows lie `stride` bytes apart and a pixel takes four, read as 0xAARRGGBB: pixel(10, 900)
        // starts at byte 900 * stride + 40.
        return *reinterpret_cast<const std::uint32_t*>(pixels + y * stride + 4 * x);
    };
    EXPECT_EQ(pixel(10, 900) & 0xFFFFFF, 0xEFEFF4u) << "the grouped table's grey";
    bool darkInBar = false;
    // Searches the bar's right end for one dark pixel. The alpha test keeps a fully clear pixel,
    // all zeros, from passing as black.
    for (int x = 700; x < 768 && !darkInBar; ++x)
        for (int y = 2; y < 18 && !darkInBar; ++y)
            darkInBar = (pixel(x, y) & 0xFF) < 0x40 && (pixel(x, y) >> 24) > 0x80;
    EXPECT_TRUE(darkInBar) << "the battery is drawn black";
}

TEST(SystemCommand, OnlyKillallSpringBoardRunsAndItCallsTheRespringHandler) {
    int resprings = 0;
    host::setRespringHandler([&] { ++resprings; });
    EXPECT_EQ(host::system("killall SpringBoard"), 0);
    // Two spaces: the command has to match to the letter.
    EXPECT_NE(host::system("killall  SpringBoard"), 0);
    EXPECT_NE(host::system("rm -rf /"), 0);
    EXPECT_NE(host::system(nullptr), 0);
    EXPECT_EQ(resprings, 1);
    // The handler holds a reference to `resprings`, so it is removed before the test returns; with
    // none set, the command fails.
    host::setRespringHandler(nullptr);
    EXPECT_NE(host::system("killall SpringBoard"), 0);
}

} // namespace
