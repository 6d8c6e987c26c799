#include "host/quartzcore/CABasicAnimation.h"
#include "host/quartzcore/CAGradientLayer.h"
#include "host/render/Renderer.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/TestNames.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

Ref<UIImage> squareImage(CGFloat red, CGFloat green, CGFloat blue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 40, 40);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, red, green, blue);
    cairo_paint(cr);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface), 2, 0);
    cairo_surface_destroy(surface);
    return image;
}

// A home screen of a kind: a gradient wallpaper, an icon, a name, a badge, a blurred strip; and a window
// above it that moves all the time, as the panel does.
struct KeptTestScreen {
    Ref<UIWindow> home = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    Ref<CAGradientLayer> wallpaper = alloc<CAGradientLayer>();
    Ref<UIImageView> icon = alloc<UIImageView>();
    Ref<UIImageView> glyph = alloc<UIImageView>();
    Ref<UILabel> name = alloc<UILabel>();
    Ref<UIView> badge = alloc<UIView>()->initWithFrame(CGRectMake(150, 90, 30, 30));
    Ref<_UIBackdropView> strip = alloc<_UIBackdropView>();
    Ref<UIWindow> above = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));

    KeptTestScreen() {
        wallpaper->setFrame(home->bounds());
        wallpaper->setColors({CGColor::make(0.1, 0.2, 0.5, 1), CGColor::make(0.5, 0.1, 0.3, 1)});
        home->layer()->addSublayer(wallpaper);
        icon->initWithImage(squareImage(0, 0.8, 0.2));
        icon->setFrame(CGRectMake(100, 100, 76, 76));
        home->addSubview(icon);
        glyph->initWithImage(
            squareImage(1, 1, 1)->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate));
        glyph->setFrame(CGRectMake(300, 100, 40, 40));
        home->addSubview(glyph);
        name->initWithFrame(CGRectMake(80, 180, 116, 20));
        name->setText("Calendar");
        name->setTextColor(UIColor::whiteColor());
        home->addSubview(name);
        badge->setBackgroundColor(UIColor::redColor());
        badge->layer()->setCornerRadius(15);
        home->addSubview(badge);
        strip->initWithFrameAutosizesToFitSuperviewSettings(CGRectMake(0, 600, 768, 200), NO,
                                                            _UIBackdropViewSettings::settingsForStyle(2030));
        home->addSubview(strip);
        home->setHidden(NO);

        above->setWindowLevel(UIWindowLevelStatusBar);
        Ref<UIView> mover = alloc<UIView>()->initWithFrame(CGRectMake(400, 400, 50, 50));
        mover->setBackgroundColor(UIColor::yellowColor());
        above->addSubview(mover);
        Ref<CABasicAnimation> slide = CABasicAnimation::withKeyPath("position.x");
        slide->setFromValue(CGFloat(400));
        slide->setToValue(CGFloat(600));
        slide->setDuration(1000);
        mover->layer()->addAnimationForKey(slide, "slide");
        above->setHidden(NO);
    }
};

struct Change {
    std::string name;
    std::function<void(KeptTestScreen&)> apply;
    friend void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }
};

// What the device draws with nothing kept: every window painted afresh.
Surface paintedAfresh(const Renderer& renderer) {
    return renderer.renderWindowsBelow(std::numeric_limits<CGFloat>::infinity());
}

class KeptScreenChange : public testing::TestWithParam<Change> {};

} // namespace

// The still home screen is copied from the last frames; any change to what it shows is drawn at the next
// frame, exactly as a frame drawn afresh shows it.
TEST_P(KeptScreenChange, ShowsAtTheNextFrame) {
    KeptTestScreen screen;
    const Renderer renderer(2);
    for (int frame = 0; frame < 3; ++frame)
        renderer.renderScreen();
    const Surface before = renderer.renderScreen();
    ASSERT_TRUE(samePixels(before.get(), paintedAfresh(renderer).get()));

    GetParam().apply(screen);

    const Surface after = renderer.renderScreen();
    EXPECT_FALSE(samePixels(after.get(), before.get())) << "the change shows";
    EXPECT_TRUE(samePixels(after.get(), paintedAfresh(renderer).get()));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptScreenChange,
    testing::Values(
        Change{"label text", [](KeptTestScreen& s) { s.name->setText("Contacts"); }},
        Change{"label colour", [](KeptTestScreen& s) { s.name->setTextColor(UIColor::blackColor()); }},
        Change{
            "label font",
            [](KeptTestScreen& s) { s.name->setFont(UIFont::fontWithNameSize("HelveticaNeue-Bold", 20)); }},
        Change{"image", [](KeptTestScreen& s) { s.icon->setImage(squareImage(0.9, 0.1, 0.1)); }},
        Change{"tint from a superview", [](KeptTestScreen& s) { s.home->setTintColor(UIColor::redColor()); }},
        Change{"frame", [](KeptTestScreen& s) { s.icon->setFrame(CGRectMake(120, 100, 76, 76)); }},
        Change{"hidden", [](KeptTestScreen& s) { s.badge->setHidden(YES); }},
        Change{"alpha", [](KeptTestScreen& s) { s.badge->setAlpha(0.5); }},
        Change{"background colour",
               [](KeptTestScreen& s) { s.badge->setBackgroundColor(UIColor::blueColor()); }},
        Change{"corner radius", [](KeptTestScreen& s) { s.badge->layer()->setCornerRadius(0); }},
        Change{"border", [](KeptTestScreen& s) { s.badge->layer()->setBorderWidth(3); }},
        Change{"shadow", [](KeptTestScreen& s) { s.badge->layer()->setShadowOpacity(1); }},
        Change{"gradient colours",
               [](KeptTestScreen& s) {
                   s.wallpaper->setColors({CGColor::make(0, 0, 0, 1), CGColor::make(1, 1, 1, 1)});
               }},
        Change{"subview added",
               [](KeptTestScreen& s) {
                   Ref<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(500, 100, 40, 40));
                   view->setBackgroundColor(UIColor::greenColor());
                   s.home->addSubview(view);
               }},
        Change{"subview removed", [](KeptTestScreen& s) { s.icon->removeFromSuperview(); }},
        Change{"below a backdrop",
               [](KeptTestScreen& s) {
                   s.wallpaper->setColors({CGColor::make(1, 1, 1, 1), CGColor::make(1, 1, 1, 1)});
               }},
        Change{"backdrop settings",
               [](KeptTestScreen& s) {
                   s.strip->transitionToSettings(_UIBackdropViewSettings::settingsForStyle(2060));
               }},
        Change{"animation started",
               [](KeptTestScreen& s) {
                   Ref<CABasicAnimation> fade = CABasicAnimation::withKeyPath("opacity");
                   fade->setFromValue(CGFloat(0.2));
                   fade->setToValue(CGFloat(1));
                   fade->setDuration(10);
                   s.icon->layer()->addAnimationForKey(fade, "fade");
               }}),
    NamedCase());
