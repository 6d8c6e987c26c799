/*
 * Turns a simulated device by text commands and checks how the overlay window, the copy of the
 * status icon, a panel in a fixed place and the screen's bounds answer. The fixture's tests read
 * the window through the probe: its transform and running animation straight after the command,
 * its settled frames after a wait. The parameterised tests make their own device, since the model
 * comes from the parameter. The last test needs no rotation: it sends the image lookup to the
 * application object and feeds it files written under the simulator's root.
 */
#include "host/coregraphics/CGAffineTransformParts.h"
#include "host/quartzcore/CAAnimation.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"
#include "tests/tweak/panel/PanelOpenCloseProbe.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// The overlay window turns with the device by hand.

namespace {

using nlohmann::json;

class OrientationTest : public ::testing::Test {
protected:
    void boot(const std::string& model = "ipad-air2") {
        device.run("device " + model + "\nsettings {\"enable\": true}\nboot\nwait 1");
    }
    CGFloat angle() { return CGAffineTransformParts::of(panel.overlay()->transform()).rotation; }
    // Gives 0 when no animation is attached under the key, so read it before a wait lets the turn
    // finish.
    double duration() {
        Ref<CAAnimation> turn = panel.overlay()->layer()->animationForKey("transform");
        return turn ? turn->duration() : 0;
    }
    Ref<UIView> dismissView() { return PanelOpenCloseProbe::child(panel.overlay(), -1); }

    SimulatedDevice device;
    // Declared after the device because it is built from it, and members are initialised in the
    // order of their declaration.
    PanelOpenCloseProbe panel{device};
};

} // namespace

TEST_F(OrientationTest, EachTurnRotatesTheWindowByItsAngleInItsTime) {
    boot();
    struct Step {
        long orientation;
        CGFloat angle;
        double duration;
        CGSize dismissSize;
        const char* line;
    };
    // The order matters: each turn starts where the one before ended, and the log line names both.
    // A quarter turn takes 0.3 s, a half turn 0.7 s: from 3 to 4 the angle goes from π/2 to -π/2,
    // which is π in all.
    const Step steps[] = {
        {3, M_PI / 2, 0.3, {1024, 768}, "<Trivela> Orientation changed from -1 to 3"},
        {4, -M_PI / 2, 0.7, {1024, 768}, "<Trivela> Orientation changed from 3 to 4"},
        {1, 0, 0.3, {768, 1024}, "<Trivela> Orientation changed from 4 to 1"},
        {2, M_PI, 0.7, {768, 1024}, "<Trivela> Orientation changed from 1 to 2"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        device.run("rotate " + std::to_string(step.orientation));
        // Only the size is compared, since a half turn can read as π or as -π. The next test
        // checks the sign for orientation 3.
        EXPECT_NEAR(std::abs(angle()), std::abs(step.angle), 1e-9);
        EXPECT_NEAR(duration(), step.duration, 1e-9);
        EXPECT_EQ(panel.global<long>("last"), step.orientation);
        EXPECT_EQ(panel.global<CGFloat>("lastx"), -10) << "the next tick places the panel again";
        EXPECT_EQ(device.logCount(step.line), 1);
        device.run("wait 1");
        // The dismiss view is measured in the window's own turned coordinates, so its sides swap
        // in landscape, while the window's frame below stays upright.
        EXPECT_EQ(dismissView()->frame(), CGRectMake(0, 0, step.dismissSize.width, step.dismissSize.height));
        EXPECT_EQ(panel.overlay()->frame(), CGRectMake(0, 0, 768, 1024)) << "the window covers the screen";
    }
}

TEST_F(OrientationTest, FaceUpOrTheSameOrientationChangesNothing) {
    boot();
    // In UIKit's device orientations 5 and 6 are lying face up and face down, which say nothing
    // about the upright side, so 3 has to stand.
    device.run("rotate 3\nwait 1\nrotate 5\nwait 1\nrotate 6\nwait 1");
    EXPECT_EQ(panel.global<long>("last"), 3);
    EXPECT_NEAR(angle(), M_PI / 2, 1e-9);
    json lines = device.dump("log");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const json& line) {
                                return line.get<std::string>().find("Orientation") != std::string::npos;
                            }),
              1);
}

TEST_F(OrientationTest, InLandscapeWithTheStatusBarHiddenTheIconCopyHides) {
    boot();
    device.run("tap-item\nwait 1\nstatusbar hidden\nrotate 3\nwait 1");
    Ref<UIView> iconCopy = PanelOpenCloseProbe::child(panel.overlay(), 1);
    ASSERT_TRUE(iconCopy);
    EXPECT_EQ(iconCopy->alpha(), 0);
    // The status bar is still hidden here, so it is the return to portrait alone that shows the
    // copy. The same view object is read as before: a new copy in its place would not count.
    device.run("rotate 1\nwait 1");
    EXPECT_EQ(iconCopy->alpha(), 1);
}

class OnBothSystems : public ::testing::TestWithParam<const char*> {
protected:
    // Compared as a std::string, because two const char pointers would compare by address.
    bool iOS8() const { return std::string(GetParam()) == "ipad-air2"; }
};

// From iOS 8 the screen's bounds follow the interface; the fixed middle place must still centre the panel
// on the screen the user sees, as on iOS 7.
TEST_P(OnBothSystems, TheMiddlePlaceCentresThePanelInLandscape) {
    SimulatedDevice device;
    PanelOpenCloseProbe panel{device};
    // The rotation comes before the tap, so the panel is laid out in landscape from the start.
    device.run(
        std::string("device ") + GetParam() +
        "\nsettings {\"enable\": true, \"rech\": true, \"position\": \"middle\"}\nboot\nrotate 3\nwait "
        "1\ntap-item\nwait 1");
    ASSERT_TRUE(panel.panel());
    CGRect frame = panel.panel()->frame();
    // The width is 0.8 of the short side, 768, even in landscape. Centred on 1024 that leaves
    // (1024 - 614.4) / 2 = 204.8 points on either side.
    EXPECT_NEAR(frame.size.width, 614.4, 1e-9);
    EXPECT_NEAR(frame.origin.x, (1024 - 614.4) / 2, 1e-9);
    EXPECT_NEAR(frame.origin.y, (768 - frame.size.height) / 2, 1e-9);
}

TEST_P(OnBothSystems, TheScreensBoundsFollowTheInterfaceFromIOS8AndStayUprightBefore) {
    SimulatedDevice device;
    device.run(std::string("device ") + GetParam() + "\nboot\nrotate 4");
    EXPECT_EQ(UIScreen::mainScreen()->bounds().size, iOS8() ? CGSizeMake(1024, 768) : CGSizeMake(768, 1024));
    device.run("rotate 2");
    EXPECT_EQ(UIScreen::mainScreen()->bounds().size, CGSizeMake(768, 1024));
}

INSTANTIATE_TEST_SUITE_P(Orientation, OnBothSystems, ::testing::Values("ipad-air2", "ipad2-ios7"),
                         [](const auto& info) {
                             // GoogleTest allows no hyphen in a test's name, so "ipad2-ios7"
                             // becomes "ipad2ios7".
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(ImageForOrientation, AnswersTheFirstLoadablePortraitImageWhateverTheOrientation) {
    SimulatedDevice device;
    device.run("boot");
    std::filesystem::path folder = device.simulator().root() / "snapshots";
    std::filesystem::create_directories(folder);
    std::ifstream icon(device.simulator().root() /
                           "Library/PreferenceBundles/TrivelaSettings.bundle/TrivelaSettingsIcon@2x.png",
                       std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(icon)), {});
    // A file that failed to open reads as an empty string; stopping here keeps the lookups below
    // from failing for that reason.
    ASSERT_FALSE(png.empty());
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the lookup. Of the three only the last both has "Portrait" in its name and
    // holds an image.
    std::ofstream(folder / "Landscape.png", std::ios::binary) << png;
    std::ofstream(folder / "BrokenPortrait.png", std::ios::binary) << "not an image";
    std::ofstream(folder / "Default-Portrait.png", std::ios::binary) << png;
    id springBoard = UIApplication::sharedApplication();
    for (int orientation : {1, 3}) {
        Ref<UIImage> image = cast<UIImage>(
            send<id>(springBoard, "imageForOrientation:path:", orientation, std::string("/snapshots")));
        ASSERT_TRUE(image);
        // The source icon is named @2x but its copy is not, so its 58 pixels count as 58 points
        // instead of 29.
        EXPECT_EQ(image->size(), CGSizeMake(58, 58)) << "a file without a scale suffix is read at scale 1";
    }
    std::filesystem::remove(folder / "Default-Portrait.png");
    // What is left is a landscape image and a portrait file that does not load, so there is
    // nothing to answer.
    EXPECT_FALSE(send<id>(springBoard, "imageForOrientation:path:", 1, std::string("/snapshots")));
    EXPECT_FALSE(send<id>(springBoard, "imageForOrientation:path:", 1, std::string("/no/such/folder")));
}
