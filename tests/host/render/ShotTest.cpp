/*
 * Runs the device's shot command on one prepared screen and judges the PNG it writes. SetUp builds
 * the window with its backdrops, discs, glow, masked bar and labels; a picture test calls shoot,
 * which has the file written and loads it, and probes it by screen point through Screen. The bar's
 * mask is animated, so the test for it moves the main run loop on before shooting to pick a
 * moment. Many expected values follow from black, tinted or glowing shapes lying on an opaque
 * white window.
 */
#include "host/foundation/RunLoop.h"
#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Surface.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/SimulatedDevice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <unistd.h>

namespace {

Ref<UIView> makeView(CGRect frame, Ref<UIColor> color) {
    Ref<UIView> view = alloc<UIView>();
    view->initWithFrame(frame);
    view->setBackgroundColor(std::move(color));
    return view;
}

// A black disc on a clear square, 20 points at scale 2.
Ref<UIImage> discImage(NSInteger renderingMode) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_arc(cr, 20, 20, 16, 0, 2 * std::numbers::pi);
    // No source is set, so cairo fills with its default, opaque black.
    cairo_fill(cr);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface), 2, 0);
    cairo_surface_destroy(surface);
    return image->imageWithRenderingMode(renderingMode);
}

Ref<_UIBackdropView> makeBackdrop(CGRect frame, NSInteger style) {
    Ref<_UIBackdropView> backdrop = alloc<_UIBackdropView>();
    backdrop->initWithFrameAutosizesToFitSuperviewSettings(frame, NO,
                                                           _UIBackdropViewSettings::settingsForStyle(style));
    return backdrop;
}

// One screen holding each thing the renderer must show, on white:
// - a black half below x = 300 with a dark backdrop across its edge at y 50 to 150, and a black square
//   from y 200 with a light backdrop across its edge at y 250 to 350;
// - a template disc tinted blue at (500, 50) and the same disc drawn as it is at (560, 50);
// - a white square glowing green at (650, 50);
// - a black bar at (100, 450) under a gradient mask whose band sweeps along it in 5 seconds;
// - labels fitted to their text at (100, 600), one of them in a taller frame.
class ShotTest : public ::testing::Test {
protected:
    // Order matters: each black half is added before the backdrop that crosses it, so it lies
    // underneath and its edge can be blurred. The window is shown last, once its content is
    // complete.
    void SetUp() override {
        m_window = alloc<UIWindow>();
        m_window->initWithFrame(CGRectMake(0, 0, 768, 1024));
        m_window->setBackgroundColor(UIColor::whiteColor());
        m_window->addSubview(makeView(CGRectMake(0, 0, 300, 160), UIColor::blackColor()));
        m_window->addSubview(makeBackdrop(CGRectMake(200, 50, 200, 100), _UIBackdropViewSettings::styleDark));
        m_window->addSubview(makeView(CGRectMake(0, 200, 300, 160), UIColor::blackColor()));
        m_window->addSubview(
            makeBackdrop(CGRectMake(200, 250, 200, 100), _UIBackdropViewSettings::styleAdaptiveLight));
        addDiscs();
        addGlow();
        addShimmer();
        addLabels();
        m_window->setHidden(NO);
    }

    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void addDiscs() {
        Ref<UIImageView> tinted = alloc<UIImageView>();
        tinted->initWithImage(discImage(UIImageRenderingModeAlwaysTemplate));
        tinted->setFrame(CGRectMake(500, 50, 40, 40));
        // Centre mode keeps the 20-point image at its size in the 40-point frame: it covers (510,
        // 60) to (530, 80), with the disc's middle at (520, 70).
        tinted->setContentMode(UIViewContentModeCenter);
        tinted->setTintColor(UIColor::colorWithRedGreenBlueAlpha(0.2, 0.4, 1, 1));
        m_window->addSubview(tinted);
        Ref<UIImageView> original = alloc<UIImageView>();
        original->initWithImage(discImage(UIImageRenderingModeAlwaysOriginal));
        original->setFrame(CGRectMake(560, 50, 40, 40));
        original->setContentMode(UIViewContentModeCenter);
        // The same tint as above, so that a difference between the discs comes from the rendering
        // mode alone.
        original->setTintColor(UIColor::colorWithRedGreenBlueAlpha(0.2, 0.4, 1, 1));
        m_window->addSubview(original);
    }

    void addGlow() {
        Ref<UIView> item = makeView(CGRectMake(650, 50, 30, 30), UIColor::whiteColor());
        CALayer& layer = *item->layer();
        layer.setShadowColor(UIColor::greenColor()->CGColor());
        layer.setShadowOpacity(1);
        layer.setShadowRadius(13);
        layer.setShadowPath(CGPath::withRect(item->bounds()));
        m_window->addSubview(item);
    }

    // The mask's alpha decides how much of the black bar shows. The opaque stops keep it black;
    // the middle stop's 0.1 leaves 10% black on white, a grey of 255 * 0.9, about 230. The sweep
    // moves the three stops together by 0.8 in 5 seconds.
    void addShimmer() {
        Ref<UIView> bar = makeView(CGRectMake(100, 450, 300, 40), UIColor::blackColor());
        Ref<CAGradientLayer> gradient = CAGradientLayer::layer();
        gradient->setFrame(bar->bounds());
        const CGColorRef opaque = UIColor::blackColor()->CGColor();
        gradient->setColors({opaque, UIColor::colorWithWhiteAlpha(0, 0.1)->CGColor(), opaque});
        gradient->setStartPoint(CGPointMake(0, 0.5));
        gradient->setEndPoint(CGPointMake(1, 0.5));
        gradient->setLocations({0.4, 0.5, 0.6});
        Ref<CABasicAnimation> sweep = CABasicAnimation::withKeyPath("locations");
        sweep->setFromValue(CAValue(CAValue::Numbers{0.0, 0.1, 0.2}));
        sweep->setToValue(CAValue(CAValue::Numbers{0.8, 0.9, 1.0}));
        sweep->setDuration(5);
        sweep->setRepeatCount(HUGE_VALF);
        sweep->setTimingFunction(CAMediaTimingFunction::functionWithName(kCAMediaTimingFunctionLinear).get());
        gradient->addAnimationForKey(sweep, "shimmer");
        bar->layer()->setMask(gradient);
        m_window->addSubview(bar);
    }

    void addLabels() {
        for (CGFloat extraHeight : {0.0, 60.0}) {
            Ref<UILabel> label = alloc<UILabel>();
            label->initWithFrame(CGRectMake(100, 600 + 2 * extraHeight, 0, 0));
            label->setText("Trivela");
            label->setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 30));
            label->sizeToFit();
            // The fitted frame is kept before the label grows. The negative inset then adds half
            // of extraHeight above and below, so the centre stays and vertically centred text must
            // still land in the kept rectangle.
            m_fitted.push_back(label->frame());
            label->setFrame(CGRectInset(label->frame(), 0, -extraHeight / 2));
            m_window->addSubview(label);
        }
    }

    // Each call writes the same path and returns pixels already loaded from it, so an earlier
    // Surface stays usable after the next shot. The folders do not exist before the first one, so
    // the command has to make them.
    Surface shoot(int scale) {
        const std::filesystem::path file = m_folder / "nested" / "screen.png";
        m_device.run("shot " + file.string() + " " + std::to_string(scale));
        Surface surface = adoptSurface(cairo_image_surface_create_from_png(file.c_str()));
        EXPECT_EQ(cairo_surface_status(surface.get()), CAIRO_STATUS_SUCCESS);
        EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 768 * scale);
        EXPECT_EQ(cairo_image_surface_get_height(surface.get()), 1024 * scale);
        return surface;
    }

    // Members are destroyed in reverse order of declaration: the fixture lets go of its window
    // before the device ends.
    SimulatedDevice m_device;
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("trivela-shot-" + std::to_string(getpid()));
    Ref<UIWindow> m_window;
    std::vector<CGRect> m_fitted;
};

// Reads pixels by screen point.
struct Screen {
    // Borrowed: the Surface it came from must outlive this Screen.
    cairo_surface_t* surface;
    int scale;
    Pixel at(double x, double y) const { return pixelAt(surface, int(x * scale), int(y * scale)); }
    // One channel is enough where the picture is neutral, as red, green and blue are then equal.
    int grey(double x, double y) const { return at(x, y).green; }
};

} // namespace

TEST_F(ShotTest, ABackdropBlursTheSharpEdgeBelowItAndTintsByStyle) {
    for (int scale : {1, 2}) {
        Surface surface = shoot(scale);
        const Screen screen{surface.get(), scale};
        // Beside the backdrops the edge stays sharp.
        EXPECT_EQ(screen.grey(298, 30), 0);
        EXPECT_EQ(screen.grey(302, 30), 255);
        for (double y : {100.0, 300.0}) {
            // Samples 60 points to either side of the edge at x 300 and on the edge itself; y 100
            // and 300 are the middles of the dark and the light backdrop.
            const int left = screen.grey(240, y), edge = screen.grey(300, y), right = screen.grey(360, y);
            EXPECT_LT(left + 20, edge) << "scale " << scale << " y " << y;
            EXPECT_LT(edge + 20, right) << "scale " << scale << " y " << y;
            int previous = -1;
            for (double x = 280; x <= 320; x += 4) {
                EXPECT_GT(screen.grey(x, y), previous) << "a ramp across the edge at x " << x;
                previous = screen.grey(x, y);
            }
        }
        // The dark style darkens white; the light style lightens black.
        EXPECT_LT(screen.grey(390, 100), 128);
        // This point and the one before lie inside a backdrop, 10 points from its end: x 390 is
        // over white, x 210 over black.
        EXPECT_GT(screen.grey(210, 300), 100);
        // The black half ends at y 160 and the next begins at 200, so this point is plain white
        // unless the blur leaks.
        EXPECT_EQ(screen.at(300, 180).green, 255) << "nothing spills below the backdrop";
    }
}

TEST_F(ShotTest, ATemplateImageTakesTheTintAndAnOriginalOneKeepsItsColours) {
    Surface surface = shoot(2);
    const Screen screen{surface.get(), 2};
    const Pixel tinted = screen.at(520, 70);
    // The tint's components times 255: 0.2 gives 51 and 0.4 gives 102.
    EXPECT_NEAR(tinted.red, 51, 2);
    EXPECT_NEAR(tinted.green, 102, 2);
    EXPECT_EQ(tinted.blue, 255);
    EXPECT_EQ(screen.at(511, 61).red, 255) << "the clear corner of the image shows the white below";
    EXPECT_TRUE(screen.at(580, 70).isDark()) << screen.at(580, 70);
}

TEST_F(ShotTest, AGlowColoursThePixelsAroundItsShape) {
    Surface surface = shoot(2);
    const Screen screen{surface.get(), 2};
    EXPECT_EQ(screen.at(665, 65).red, 255) << "the square itself is white";
    // These lie 3 and 12 points from the square's right edge. Green over white leaves the green
    // channel at 255 and lowers red, so less red means a stronger glow.
    const Pixel close = screen.at(683, 65), further = screen.at(692, 65);
    EXPECT_EQ(close.green, 255);
    EXPECT_LT(close.red, 200) << close;
    EXPECT_LT(close.red, further.red) << "the glow fades with the distance";
    EXPECT_LT(further.red, 255) << further;
    EXPECT_EQ(screen.at(740, 65).red, 255);
}

TEST_F(ShotTest, AGradientMaskShowsABandThatMovesWithTime) {
    auto bandAlong = [&](const Screen& screen) {
        std::vector<int> greys;
        for (double x = 105; x < 400; x += 10)
            greys.push_back(screen.grey(x, 470));
        return greys;
    };
    // Half of 5 seconds puts the stops at 0.4, 0.5 and 0.6, that is x 220, 250 and 280 on the bar.
    RunLoop::main().runFor(2.5);
    Surface halfway = shoot(2);
    const Screen screen{halfway.get(), 2};
    // Half-way through the sweep the band is in the middle of the bar: the bar shows black at its ends and
    // almost vanishes at its centre, through every grey in between.
    EXPECT_EQ(screen.grey(110, 470), 0);
    EXPECT_EQ(screen.grey(390, 470), 0);
    EXPECT_NEAR(screen.grey(250, 470), 230, 5);
    // x 235 is half-way between the first two stops: alpha 0.55 leaves a grey of 255 * 0.45, about
    // 115.
    EXPECT_NEAR(screen.grey(235, 470), 115, 25);
    const std::vector<int> middle = bandAlong(screen);

    // 4 seconds in total move the stops by 0.64, so the middle one lies at 0.74, x 100 + 0.74 *
    // 300 = 322.
    RunLoop::main().runFor(1.5);
    Surface later = shoot(2);
    const Screen moved{later.get(), 2};
    EXPECT_EQ(moved.grey(250, 470), 0) << "the band has moved on";
    EXPECT_NEAR(moved.grey(322, 470), 230, 5);
    EXPECT_NE(bandAlong(moved), middle);
}

TEST_F(ShotTest, ALabelDrawsItsTextWhereSizeToFitSaidAndCentresIt) {
    Surface surface = shoot(2);
    const Screen screen{surface.get(), 2};
    for (const CGRect& fitted : m_fitted) {
        int inside = 0, outside = 0;
        // Half-point steps visit single pixels at scale 2, and the margin of 30 points covers what
        // the taller frame adds above and below.
        for (double y = fitted.origin.y - 30; y < CGRectGetMaxY(fitted) + 30; y += 0.5) {
            for (double x = fitted.origin.x - 30; x < CGRectGetMaxX(fitted) + 30; x += 0.5) {
                if (!screen.at(x, y).isDark())
                    continue;
                ++(CGRectContainsPoint(fitted, CGPointMake(x, y)) ? inside : outside);
            }
        }
        EXPECT_GT(inside, 500) << "the text is drawn in its fitted rectangle";
        EXPECT_EQ(outside, 0) << "and nowhere else, even in a taller frame";
        // The glyphs reach close to the fitted width, so the text is not drawn smaller than measured.
        bool inkNearRightEdge = false;
        for (double y = fitted.origin.y; y < CGRectGetMaxY(fitted); y += 0.5)
            inkNearRightEdge |= screen.at(CGRectGetMaxX(fitted) - 5, y).isDark();
        EXPECT_TRUE(inkNearRightEdge);
    }
}

TEST_F(ShotTest, TheScaleMustBeOneOrTwo) {
    const std::string file = (m_folder / "bad.png").string();
    // 3 is out of range, two is no number, and the third call has no path; each is refused with
    // status 2, and no file may appear.
    EXPECT_EQ(m_device.status("shot " + file + " 3\n"), 2);
    EXPECT_EQ(m_device.status("shot " + file + " two\n"), 2);
    EXPECT_EQ(m_device.status("shot\n"), 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(m_device.status("shot " + file + "\n"), 0);
    Surface surface = adoptSurface(cairo_image_surface_create_from_png(file.c_str()));
    EXPECT_EQ(cairo_image_surface_get_width(surface.get()), 768) << "scale 1 by default";
}
