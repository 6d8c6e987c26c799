/*
 * Runs a painter on an off-screen cairo surface and wraps the resulting pixels in an image that
 * carries the screen's scale.
 */
#include "host/uikit/statusbar/DrawnImage.h"

#include "host/coregraphics/CGImage.h"
#include "host/uikit/UIImage.h"
#include "host/uikit/UIScreen.h"

#include <cmath>
#include <memory>

Ref<UIImage> drawnImage(CGSize size, const std::function<void(cairo_t*)>& painter) {
    CGFloat scale = UIScreen::mainScreen()->scale();
    // Rounds up so that no part is cut off: 10.3 points at scale 2 take 21 pixels. An empty size
    // still gets one pixel.
    int width = std::max(1, static_cast<int>(std::ceil(size.width * scale)));
    int height = std::max(1, static_cast<int>(std::ceil(size.height * scale)));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_scale(cr, scale, scale);
    painter(cr);
    cairo_destroy(cr);
    // Finishes pending drawing before the pixels are read.
    cairo_surface_flush(surface.get());
    return UIImage::imageWithCGImageScaleOrientation(CGImage::fromSurface(surface.get()), scale, 0);
}
