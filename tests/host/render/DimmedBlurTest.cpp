/*
 * Checks that a translucent white layer under a backdrop blur gives the same pixels whichever way
 * the renderer paints it. Both suites put an overlay over a striped home window. The first draws
 * the overlay with its dimming as window background, then with the dimming as a view, through one
 * renderer and in that order. The second keeps its windows for five frames, changes the overlay
 * and a bar beneath it, and compares each screen frame with a fresh drawing. Windows take part
 * once they are unhidden, and the tests hold them until the drawing is done.
 */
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
#include <string>
#include <vector>

namespace {

// A window dimmed under a blur of its own, as the overlay is while it opens: the dimming is made in the
// blur's pass over the screen, row by row.
struct DimmedBlurCase {
    std::string name;
    CGFloat scale;
    // In the overlay's points, not pixels; the scale is applied when rendering.
    CGRect blurFrame;
    CGFloat dimming; // the dimming colour's alpha
    CGFloat blurAlpha;
    NSInteger style;
    // Lets GoogleTest print the case's name in a failure instead of the bytes of the struct.
    friend void PrintTo(const DimmedBlurCase& c, std::ostream* out) { *out << c.name; }
};

// Red, with white stripes for the blur to spread.
Ref<UIWindow> stripedHome() {
    Ref<UIWindow> home = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    // Pure red has no green in it, which the test's last check relies on.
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
    // Above the home window's normal level, so the overlay is painted over it.
    overlay->setWindowLevel(UIWindowLevelStatusBar);
    const Ref<UIColor> dimming = UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, c.dimming);
    if (fused) {
        overlay->setBackgroundColor(dimming);
    } else {
        Ref<UIView> view = alloc<UIView>()->initWithFrame(overlay->bounds());
        view->setBackgroundColor(dimming);
        // Must be added before the blur: subviews paint in the order they are added, and the
        // dimming belongs beneath.
        overlay->addSubview(view);
    }
    Ref<_UIBackdropView> blur = alloc<_UIBackdropView>();
    // With autosizing off the blur keeps the case's own frame, which the band and fractional cases
    // need.
    blur->initWithFrameAutosizesToFitSuperviewSettings(c.blurFrame, NO,
                                                       _UIBackdropViewSettings::settingsForStyle(c.style));
    blur->setAlpha(c.blurAlpha);
    overlay->addSubview(blur);
    // An opaque view added last, so there is also something to paint on top of the finished blur.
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
        // This overlay is hidden before the next is made; otherwise the second frame would be
        // dimmed and blurred twice. The surface is declared outside the block so that it outlives
        // the overlay.
        const Ref<UIWindow> overlay = dimmedBlur(c, true);
        fused = renderer.renderScreen();
        overlay->setHidden(YES);
    }
    const Ref<UIWindow> overlay = dimmedBlur(c, false);
    const Surface expected = renderer.renderScreen();

    EXPECT_TRUE(samePixels(fused.get(), expected.get()));
    // The point (700, 1000) is 60 points right of the last stripe, which ends at 640, and well
    // below the panel. The home screen is plain red there, so the green can't come from the home
    // colour at that point.
    const Pixel dimmedRed = pixelAt(fused.get(), int(700 * c.scale), int(1000 * c.scale));
    EXPECT_GT(dimmedRed.green, 0) << "the dimming shows: " << dimmedRed;
}

// The band from 301 to 504 leaves rows above and below that have dimming but no blur. The
// fractional frame at scale 2 starts at pixel 20.5 across but at the whole row 201, so only its
// sides fall between pixels.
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

namespace {

// What lies in a bar window between the still home screen and the dimmed blur, changed each frame.
struct BarCase {
    std::string name;
    // Called before each frame is drawn, with frame counting from 0 to 4. The bar is not emptied
    // between calls, so added views pile up unless the function removes them.
    std::function<void(UIWindow& bar, int frame)> change;
    friend void PrintTo(const BarCase& c, std::ostream* out) { *out << c.name; }
};

// Takes a size in points and draws twice as many pixels, matched by the image's scale of 2: 120
// points make 240 by 240 pixels.
Ref<UIImage> whiteSquare(int points) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2 * points, 2 * points);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface), 2, 0);
    // Gives up only the reference made by the create call. The image outlives this, so it must
    // have its own hold on the pixels.
    cairo_surface_destroy(surface);
    return image;
}

class DimmedBlurOverKeptHome : public testing::TestWithParam<BarCase> {};

} // namespace

// The kept home screen is copied row by row as the dimmed blur lays itself over it, after the rows the bar
// paints on: every frame is the frame drawn afresh, wherever the bar's painting reaches.
TEST_P(DimmedBlurOverKeptHome, EachFrameIsTheFrameDrawnAfresh) {
    const Ref<UIWindow> home = stripedHome();
    const Ref<UIWindow> bar = alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 768, 20));
    bar->setWindowLevel(UIWindowLevelStatusBar);
    bar->setHidden(NO);
    const Ref<UIWindow> overlay = dimmedBlur({"", 2, CGRectMake(0, 0, 768, 1024), 0.1, 0.2, 3900}, true);
    // The helper puts the overlay at the bar's level; one higher makes sure that the bar lies
    // between the home screen and the blur.
    overlay->setWindowLevel(UIWindowLevelStatusBar + 1);
    // The first subview is the blur only because the overlay is built fused. Built the other way,
    // the dimming view would come first.
    const Ref<UIView> blur = overlay->subviews().front();
    const Renderer renderer(2);
    for (int frame = 0; frame < 5; ++frame) {
        // The dimming's alpha goes from 0.1 to 0.5 and the blur's from 0.2 to 0.8, so the overlay
        // differs in each frame and stays translucent, while the home window is left alone.
        overlay->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(1, 1, 1, 0.1 + 0.1 * frame));
        blur->setAlpha(0.2 + 0.15 * frame);
        GetParam().change(*bar, frame);
        const Surface shown = renderer.renderScreen();
        // Each window's level is below infinity, so this drawing holds the home screen, bar and
        // overlay too. Nothing changes between the two renderings.
        EXPECT_TRUE(samePixels(shown.get(),
                               renderer.renderWindowsBelow(std::numeric_limits<CGFloat>::infinity()).get()))
            << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, DimmedBlurOverKeptHome,
    testing::Values(BarCase{"a label",
                            [](UIWindow& bar, int frame) {
                                // Exactly as high as the bar, so this case keeps its painting
                                // within the bar's 20 points while the text goes from 9:40 to
                                // 9:44.
                                Ref<UILabel> label =
                                    alloc<UILabel>()->initWithFrame(CGRectMake(300, 0, 100, 20));
                                label->setText("9:4" + std::to_string(frame));
                                label->setTextColor(UIColor::blackColor());
                                bar.addSubview(label);
                            }},
                    BarCase{"an image drawn at its own size past the bar",
                            [](UIWindow& bar, int frame) {
                                Ref<UIImageView> image =
                                    alloc<UIImageView>()->initWithImage(whiteSquare(120));
                                // Set after the initializer, which sizes the view to its image.
                                // The centre is at y = 10, so the 120-point image runs from -50 to
                                // 70, 50 points past the bar's bottom edge.
                                image->setFrame(CGRectMake(100 + 10 * frame, 0, 20, 20));
                                image->setContentMode(UIViewContentModeCenter);
                                bar.addSubview(image);
                            }},
                    BarCase{"a shadow",
                            [](UIWindow& bar, int frame) {
                                Ref<UIView> item = alloc<UIView>()->initWithFrame(CGRectMake(500, 4, 12, 12));
                                item->setBackgroundColor(UIColor::blueColor());
                                item->layer()->setShadowColor(UIColor::blackColor()->CGColor());
                                item->layer()->setShadowOpacity(1);
                                // Grows from 4 to 16, so the shadow spreads further around the
                                // item with each frame, beyond the bar's bottom at 20.
                                item->layer()->setShadowRadius(4 + 3 * frame);
                                bar.addSubview(item);
                            }},
                    BarCase{"a shadow along a path past the bar's only item",
                            [](UIWindow& bar, int frame) {
                                // Alone in the bar, the item is painted with its window as a whole.
                                const std::vector<Ref<UIView>> items = bar.subviews();
                                // Walks a copy of the list, since removing a view changes the
                                // bar's own.
                                for (const Ref<UIView>& old : items)
                                    old->removeFromSuperview();
                                Ref<UIView> item = alloc<UIView>()->initWithFrame(CGRectMake(600, 4, 12, 12));
                                item->setBackgroundColor(UIColor::blueColor());
                                CALayer& layer = *item->layer();
                                layer.setShadowColor(UIColor::blackColor()->CGColor());
                                layer.setShadowOpacity(1);
                                layer.setShadowRadius(2);
                                // In the item's own coordinates, with the item at (600, 4): the
                                // shadow starts 20 points to its left and reaches down to y = 64
                                // in the first frame and 144 in the last.
                                const CGRect shadow = CGRectMake(-20, 0, 40, 60 + 20 * frame);
                                layer.setShadowPath(CGPath::withRect(shadow));
                                bar.addSubview(item);
                            }},
                    BarCase{"a view moving down out of the bar",
                            [](UIWindow& bar, int frame) {
                                // The tops are 0, 30, 60, 90 and 120. Only the first view touches
                                // the 20-point bar; the later ones lie wholly below it and still
                                // show, as a view does not clip its subviews by default.
                                Ref<UIView> item =
                                    alloc<UIView>()->initWithFrame(CGRectMake(40, 30 * frame, 30, 30));
                                item->setBackgroundColor(UIColor::greenColor());
                                bar.addSubview(item);
                            }}),
    NamedCase());
