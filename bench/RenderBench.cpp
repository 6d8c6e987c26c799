/*
 * Times the renderer on a made-up home screen. One window of image views, labels, badges and
 * backdrop views is built before the timed loop, and each iteration then draws a whole frame, so
 * the cost of making views and icons is not measured. The renderer is given only the scale, not
 * the window, so the window has to be shown first and kept alive while the loop runs.
 */
#include "host/render/Renderer.h"
#include "host/uikit/UIImageView.h"
#include "host/uikit/UILabel.h"
#include "host/uikit/UIWindow.h"
#include "host/uikit/_UIBackdropView.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// The 152-pixel square is wrapped at scale 2, which makes it 76 points, the size of the image
// views that show it. Callers pass a hue from 0 to below 1, so the colour channels stay within 0
// to 1.
Ref<UIImage> iconImage(double hue) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 152, 152);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, 152);
    cairo_pattern_add_color_stop_rgb(gradient, 0, hue, 0.6, 1 - hue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, hue / 2, 0.2, 0.5);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_arc(cr, 76, 76, 40, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface), 2, 0);
    cairo_surface_destroy(surface);
    return image;
}

Ref<UILabel> makeLabel(CGRect frame, const std::string& text, CGFloat size) {
    Ref<UILabel> label = alloc<UILabel>();
    label->initWithFrame(frame);
    label->setText(text);
    label->setFont(UIFont::fontWithNameSize("HelveticaNeue", size));
    label->setTextColor(UIColor::whiteColor());
    label->setTextAlignment(NSTextAlignmentCenter);
    label->setLineBreakMode(NSLineBreakByTruncatingMiddle);
    return label;
}

// A home screen of 20 badged icons with names under a dark panel of 6 tiles with glowing, rounded
// shadows: about 80 views, as the panel over SpringBoard shows them. With `blurBehind` the whole screen
// below the panel is blurred too, as the panel's "blur" setting asks.
Ref<UIWindow> buildScreen(bool blurBehind) {
    Ref<UIWindow> window = alloc<UIWindow>();
    window->initWithFrame(CGRectMake(0, 0, 768, 1024));
    window->setBackgroundColor(UIColor::colorWithRedGreenBlueAlpha(0.1, 0.3, 0.5, 1));
    for (int i = 0; i < 20; ++i) {
        // Four columns and five rows: icon 19 falls in column 3 and row 4, at x = 60 + 540 = 600
        // and y = 80 + 680 = 760.
        const CGFloat x = 60 + (i % 4) * 180, y = 80 + (i / 4) * 170;
        Ref<UIImageView> icon = alloc<UIImageView>();
        icon->initWithImage(iconImage(i / 20.0));
        icon->setFrame(CGRectMake(x, y, 76, 76));
        icon->layer()->setCornerRadius(16);
        icon->layer()->setMasksToBounds(YES);
        window->addSubview(icon);
        window->addSubview(
            makeLabel(CGRectMake(x - 20, y + 82, 116, 16), "Application " + std::to_string(i), 12));
        Ref<UIView> badge = alloc<UIView>();
        // The badge sticks out 10 points above and to the right of the icon, so it goes on the
        // window: the icon masks to its bounds and would cut it off.
        badge->initWithFrame(CGRectMake(x + 60, y - 10, 26, 26));
        badge->setBackgroundColor(UIColor::redColor());
        badge->layer()->setCornerRadius(13);
        badge->addSubview(makeLabel(badge->bounds(), std::to_string(i + 1), 14));
        window->addSubview(badge);
    }
    // Subviews added later lie on top, so this backdrop has to come after the icons and before the
    // panel.
    if (blurBehind) {
        Ref<_UIBackdropView> screen = alloc<_UIBackdropView>();
        screen->initWithFrameAutosizesToFitSuperviewSettings(window->bounds(), NO,
                                                             _UIBackdropViewSettings::settingsForStyle(3900));
        window->addSubview(screen);
    }
    Ref<_UIBackdropView> panel = alloc<_UIBackdropView>();
    panel->initWithFrameAutosizesToFitSuperviewSettings(CGRectMake(76.8, 30, 614.4, 122), NO,
                                                        _UIBackdropViewSettings::settingsForStyle(2030));
    panel->layer()->setCornerRadius(10);
    panel->layer()->setMasksToBounds(YES);
    for (int i = 0; i < 6; ++i) {
        Ref<UIView> tile = alloc<UIView>();
        tile->initWithFrame(CGRectMake(20 + i * 96, 10, 76, 100));
        // The shadow belongs to the tile and the clipping to the image view inside it, since
        // masking the tile itself would cut off the glow.
        tile->layer()->setShadowColor(UIColor::cyanColor()->CGColor());
        tile->layer()->setShadowOpacity(1);
        tile->layer()->setShadowRadius(10);
        Ref<UIImageView> image = alloc<UIImageView>();
        image->initWithImage(iconImage(i / 6.0));
        image->setFrame(CGRectMake(0, 0, 76, 76));
        image->layer()->setCornerRadius(16);
        image->layer()->setMasksToBounds(YES);
        tile->addSubview(image);
        tile->addSubview(makeLabel(CGRectMake(-10, 81, 96, 15), "Tile " + std::to_string(i), 12));
        panel->addSubview(tile);
    }
    window->addSubview(panel);
    window->setHidden(NO);
    return window;
}

// Arguments: the scale, and whether the whole screen is blurred behind the panel.
void renderScreen(benchmark::State& state) {
    const Ref<UIWindow> window = buildScreen(state.range(1) != 0);
    const Renderer renderer(CGFloat(state.range(0)));
    for (auto _ : state) {
        Surface surface = renderer.renderScreen();
        benchmark::DoNotOptimize(surface.get());
    }
}
// Four runs: scales 1 and 2, each without and with the full-screen blur.
BENCHMARK(renderScreen)
    ->Name("render/renderScreen")
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

} // namespace
