#include "host/render/Renderer.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tests/host/render/PixelProbe.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// A window dimmed under a blur of its own, as the overlay is while it opens: the dimming is made in the
// blur's pass over the screen, row by row.
struct DimmedBlurCase {
    std::string name;
    CGFloat scale;
    CGRect blurFrame;
    CGFloat dimming; // the dimming colour's alpha
    CGFloat blurAlpha;
    NSInteger style;
    friend void PrintTo(const DimmedBlurCase& c, std::ostream* out) { *out << c.name; }
};

// Red, with white stripes for the blur to spread.
Ref<UIWindow> stripedHome() {
    Ref<UIWindow> home = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    home->setBackgroundColor(UIColor::redColor());
    for (CGFloat x : {100.0, 333.0, 610.0}) {
        Ref<UIView> stripe = alloc<UIView>()->initWithFrame(CGRectMake(x, 0, 30, 1024));
        stripe->setBackgroundColor(UIColor::whiteColor());
        home->addSubview(stripe);
    }
    home->setHidden(NO);
    return home;
}

// The overlay: its dimming as the window's own background (`fused`), or as a plain view of its own under the
// blur, which cairo's order paints in a pass before it: the pixels cairo gives.
Ref<UIWindow> dimmedBlur(const DimmedBlurCase& c, bool fused) {
    Ref<UIWindow> overlay = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    overlay->setWindowLevel(UIWindowLevelStatusBar);
    const Ref<UIColor> dimming = UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, c.dimming);
    if (fused) {
        overlay->setBackgroundColor(dimming);
    } else {
        Ref<UIView> view = alloc<UIView>()->initWithFrame(overlay->bounds());
        view->setBackgroundColor(dimming);
        overlay->addSubview(view);
    }
    Ref<_UIBackdropView> blur = alloc<_UIBackdropView>();
    blur->initWithFrameAutosizesToFitSuperviewSettings(c.blurFrame, NO,
                                                       _UIBackdropViewSettings::settingsForStyle(c.style));
    blur->setAlpha(c.blurAlpha);
    overlay->addSubview(blur);
    Ref<UIView> panel = alloc<UIView>()->initWithFrame(CGRectMake(80, 30, 600, 120));
    panel->setBackgroundColor(UIColor::blueColor());
    overlay->addSubview(panel);
    overlay->setHidden(NO);
    return overlay;
}

class DimmedBlur : public testing::TestWithParam<DimmedBlurCase> {};

} // namespace

TEST_P(DimmedBlur, GivesThePixelsOfTheDimmingPaintedBeforeTheBlur) {
    const DimmedBlurCase& c = GetParam();
    const Ref<UIWindow> home = stripedHome();
    const Renderer renderer(c.scale);
    // Fused first: the reference, a second frame over the same pixels, paints the kept blur instead.
    Surface fused{nullptr, cairo_surface_destroy};
    {
        const Ref<UIWindow> overlay = dimmedBlur(c, true);
        fused = renderer.renderScreen();
        overlay->setHidden(YES);
    }
    const Ref<UIWindow> overlay = dimmedBlur(c, false);
    const Surface expected = renderer.renderScreen();

    EXPECT_TRUE(samePixels(fused.get(), expected.get()));
    const Pixel dimmedRed = pixelAt(fused.get(), int(700 * c.scale), int(1000 * c.scale));
    EXPECT_GT(dimmedRed.green, 0) << "the dimming shows: " << dimmedRed;
}

INSTANTIATE_TEST_SUITE_P(Cases, DimmedBlur,
                         testing::Values(DimmedBlurCase{"fading over the whole screen at scale 2", 2,
                                                        CGRectMake(0, 0, 768, 1024), 0.3, 0.45, 3900},
                                         DimmedBlurCase{"fading over the whole screen at scale 1", 1,
                                                        CGRectMake(0, 0, 768, 1024), 0.3, 0.45, 3900},
                                         DimmedBlurCase{"opaque", 2, CGRectMake(0, 0, 768, 1024), 0.5, 1,
                                                        3900},
                                         DimmedBlurCase{"a band with rows of dimming alone above and below",
                                                        2, CGRectMake(0, 301, 768, 203), 0.3, 0.6, 2030},
                                         DimmedBlurCase{"a band ending a row into its last sample", 1,
                                                        CGRectMake(40, 77, 500, 229), 0.7, 0.8, 2030},
                                         DimmedBlurCase{"a fractional edge", 2,
                                                        CGRectMake(10.25, 100.5, 500, 300), 0.3, 0.5, 3900}),
                         NamedCase());
