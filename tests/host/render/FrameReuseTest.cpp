#include "host/render/Renderer.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"
#include "tests/host/render/PixelProbe.h"

#include <gtest/gtest.h>

namespace {

// A rounded backdrop over a white stripe: the stripe's edge gives its blur something to spread.
Ref<UIWindow> screenWithBackdrop(const Ref<UIColor>& behind, CGFloat stripeX = 240,
                                 CGRect backdropFrame = CGRectMake(100, 100, 300, 200)) {
    Ref<UIWindow> window = alloc<UIWindow>();
    window->initWithFrame(CGRectMake(0, 0, 768, 1024));
    window->setBackgroundColor(behind);
    Ref<UIView> stripe = alloc<UIView>()->initWithFrame(CGRectMake(stripeX, 0, 30, 1024));
    stripe->setBackgroundColor(UIColor::whiteColor());
    window->addSubview(stripe);
    Ref<_UIBackdropView> backdrop = alloc<_UIBackdropView>();
    backdrop->initWithFrameAutosizesToFitSuperviewSettings(backdropFrame, NO,
                                                           _UIBackdropViewSettings::settingsForStyle(2030));
    backdrop->layer()->setCornerRadius(10);
    backdrop->layer()->setMasksToBounds(YES);
    window->addSubview(backdrop);
    window->setHidden(NO);
    return window;
}

// What a frame showed, kept apart from the surface, which the renderer may draw the next frame into.
Surface copyOfPixels(cairo_surface_t* frame) {
    cairo_surface_flush(frame);
    Surface copy = adoptSurface(cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame)));
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy.get());
    return copy;
}

} // namespace

// A backdrop's blur is kept between frames: the first frame over some pixels paints the small blurred copy
// scaled up, the second makes the raster, the third copies it; all three are the same pixels, also at the
// rounded edge. A change below shows at once, including a return to pixels seen before.
TEST(FrameReuse, ABackdropOverUnchangedPixelsIsTheSameAndFollowsAChangeBelow) {
    Ref<UIWindow> window = screenWithBackdrop(UIColor::redColor());
    const Renderer renderer(2);
    const Surface first = renderer.renderScreen();
    const Surface second = renderer.renderScreen();
    const Surface third = renderer.renderScreen();
    EXPECT_TRUE(samePixels(first.get(), second.get()));
    EXPECT_TRUE(samePixels(first.get(), third.get()));
    const Pixel red = pixelAt(first.get(), 500, 400);
    EXPECT_GT(red.red, red.blue);

    window->setBackgroundColor(UIColor::blueColor());
    const Surface blue = renderer.renderScreen();
    EXPECT_GT(pixelAt(blue.get(), 500, 400).blue, pixelAt(blue.get(), 500, 400).red)
        << "the backdrop blurs the new pixels below it";

    window->setBackgroundColor(UIColor::redColor());
    EXPECT_TRUE(samePixels(renderer.renderScreen().get(), first.get()));
}

// The panel's geometry: a rounded backdrop whose right edge falls inside a pixel (76.8 + 614.4 points at
// scale 1), over an edge that reaches into that corner. The first frame paints the blur from its small copy,
// the second makes the kept raster, the third copies it: each is a frame the live page shows in turn, its
// surface let go before the next, so all three must be the same pixels, the antialiased corner included.
TEST(FrameReuse, ConsecutiveFramesOfARoundedBackdropWithAFractionalEdgeAreTheSame) {
    const Ref<UIWindow> window =
        screenWithBackdrop(UIColor::redColor(), 680, CGRectMake(76.8, 30, 614.4, 112));
    const Renderer renderer(1);
    auto frame = [&] {
        const Surface shown = renderer.renderScreen();
        return copyOfPixels(shown.get());
    };
    const Surface first = frame();
    const Surface second = frame();
    const Surface third = frame();
    EXPECT_TRUE(samePixels(first.get(), second.get()));
    EXPECT_TRUE(samePixels(second.get(), third.get()));
}

// A translucent backdrop with nothing else to show is laid over the screen with its opacity, without a group
// of its own: its pixels are the ones the group gives (a hidden subview makes the layer take the group).
// Square, as the window's blur is: along an antialiased edge the two may differ by one level.
TEST(FrameReuse, ATranslucentBackdropWithoutAGroupLooksAsWithOne) {
    Ref<UIWindow> window = screenWithBackdrop(UIColor::redColor());
    Ref<UIView> backdrop = window->subviews().back();
    backdrop->setAlpha(0.4);
    backdrop->layer()->setCornerRadius(0);
    const Renderer renderer(2);
    const Surface alone = renderer.renderScreen();

    Ref<UIView> hidden = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 10, 10));
    hidden->setHidden(YES);
    backdrop->addSubview(hidden);
    const Surface grouped = renderer.renderScreen();

    EXPECT_TRUE(samePixels(alone.get(), grouped.get()));
    EXPECT_NE(pixelAt(alone.get(), 500, 400).green, pixelAt(alone.get(), 150, 150).green)
        << "the backdrop shows over the red";
}

// A frame's surface let go is drawn into again: what the last frame left in it never shows.
TEST(FrameReuse, AReusedSurfaceStartsClearOrBlack) {
    Ref<UIWindow> window = screenWithBackdrop(UIColor::whiteColor());
    const Renderer renderer(1);
    renderer.renderScreen();
    window->setHidden(YES);
    EXPECT_EQ(pixelAt(renderer.renderScreen().get(), 250, 200).red, 0) << "a screen with no window is black";

    Ref<UIView> opaque = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    opaque->setBackgroundColor(UIColor::whiteColor());
    renderer.renderView(opaque.get());
    Ref<UIView> clear = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 768, 1024));
    EXPECT_TRUE(pixelAt(renderer.renderView(clear.get()).get(), 10, 10).isClear());
}
