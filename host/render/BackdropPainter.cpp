#include "host/render/BackdropPainter.h"

#include "host/render/BilinearScale.h"
#include "host/render/CairoPath.h"
#include "host/render/DeviceRect.h"
#include "host/render/GaussianBlur.h"
#include "host/render/KeptBackdrops.h"
#include "host/render/PixelTarget.h"
#include "host/render/Saturation.h"
#include "host/render/SolidFill.h"
#include "host/render/Surface.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// A wide blur loses nothing by working on fewer pixels, and a full-screen backdrop at scale 2 is the
// costliest thing the screen draws, so the copy is shrunk by up to 8 before blurring, as long as the blur
// left to do spans a few of the fewer pixels (the panel's blur of 20 pixels runs at an eighth; a shot
// differs from one blurred at a quarter by at most 5 levels in 255).
int reductionFor(double sigma) {
    int factor = 1;
    while (factor < 8 && sigma / (factor * 2) >= 2.5)
        factor *= 2;
    return factor;
}

// What lies below `area`, shrunk by `factor`, as one surface.
cairo_surface_t* copyBelow(const DeviceRect& area, int factor, std::span<cairo_surface_t* const> below) {
    cairo_surface_t* copy = cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, (area.width + factor - 1) / factor, (area.height + factor - 1) / factor);
    cairo_t* cr = cairo_create(copy);
    cairo_scale(cr, 1.0 / factor, 1.0 / factor);
    for (cairo_surface_t* surface : below) {
        cairo_set_source_surface(cr, surface, -area.x, -area.y);
        cairo_pattern_set_filter(cairo_get_source(cr),
                                 factor > 1 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_FAST);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return copy;
}

// The rows of `area` that copyBelow reads, filled first when a fill is still to be made on the screen: a
// copy shrunk by `factor` with the bilinear filter samples each pixel's centre, (j + 0.5) factor - 0.5 from
// the area's edge, from the rows on either side. The others are filled as the blur is laid over them.
void fillRowsRead(RowByRowFill* under, const DeviceRect& area, int factor,
                  std::span<cairo_surface_t* const> below) {
    if (!under)
        return;
    if (factor < 2 || below.size() != 1 || below.front() != under->surface()) {
        under->fillRest();
        return;
    }
    const int samples = (area.height + factor - 1) / factor;
    for (int j = 0; j < samples; ++j) {
        const int row = area.y + j * factor + factor / 2 - 1;
        under->fillRow(row);
        under->fillRow(row + 1);
    }
    cairo_surface_mark_dirty(under->surface());
}

void paintTint(cairo_surface_t* image, const CGColor& tint) {
    cairo_t* cr = cairo_create(image);
    cairo_set_source_rgba(cr, tint.red(), tint.green(), tint.blue(), tint.alpha());
    cairo_paint(cr);
    cairo_destroy(cr);
}

// The shrunk copy blurred, saturated and tinted in place.
void finish(cairo_surface_t* shrunk, int factor, double sigma, const BackdropStyle& style) {
    gaussianBlur(shrunk, sigma / factor);
    saturate(shrunk, style.saturation);
    // The tint over the small copy, scaled up, is the tint over the copy scaled up: one pass less over the
    // screen.
    if (style.tint)
        paintTint(shrunk, *style.tint);
}

// The finished shrunk copy scaled up over the whole area as one raster.
cairo_surface_t* scaledUp(cairo_surface_t* shrunk, const DeviceRect& area, int factor) {
    cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, area.width, area.height);
    scaleUpBilinear(shrunk, factor, raster);
    return raster;
}

// One buffer, as large as the largest backdrop so far, that a backdrop over changing pixels is scaled up
// into each frame, instead of new pages for a screen-sized raster every frame.
Surface scratchRaster(int width, int height) {
    static NeverDestroyed<std::vector<std::uint8_t>> buffer;
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    if (buffer.get().size() < bytes)
        buffer.get().resize(bytes);
    return adoptSurface(
        cairo_image_surface_create_for_data(buffer.get().data(), CAIRO_FORMAT_ARGB32, width, height, stride));
}

// A translucent backdrop goes over what is below with its opacity, as its own group would, but without one.
void paintRaster(cairo_t* cr, cairo_surface_t* raster, const DeviceRect& area, double opacity) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, raster, area.x, area.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    if (opacity < 1) {
        cairo_paint_with_alpha(cr, opacity);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

// A backdrop is scaled up straight into the surface drawn on where that is an image under a clip of whole
// pixels inside the backdrop's area (`area`, device pixels), as the window's blur has. A rounded or
// fractional clip goes through cairo, whose coverage along it is not repeated here.
bool paintedDirectly(cairo_t* cr, const KeptBackdrops::Finished& finished, const DeviceRect& area,
                     ScaledBlend blend, RowByRowFill* under) {
    const std::optional<PixelTarget> target = PixelTarget::of(cr);
    return target && target->clip.intersection(area) == target->clip &&
           scaleUpBilinearOnto(finished.pixels, finished.factor, target->surface, target->inSurface(area),
                               target->inSurface(target->clip), blend, under);
}

void fillRest(RowByRowFill* under) {
    if (under)
        under->fillRest();
}

void paintFinished(cairo_t* cr, const KeptBackdrops::Finished& finished, const DeviceRect& area,
                   double opacity, RowByRowFill* under) {
    if (finished.factor == 1) {
        fillRest(under);
        paintRaster(cr, finished.pixels, area, opacity);
        return;
    }
    if (paintedDirectly(cr, finished, area,
                        opacity < 1 ? ScaledBlend::overWithOpacity(opacity) : ScaledBlend{}, under))
        return;
    fillRest(under);
    const Surface scratch = scratchRaster(area.width, area.height);
    scaleUpBilinear(finished.pixels, finished.factor, scratch.get());
    paintRaster(cr, scratch.get(), area, opacity);
}

// What the backdrop is made from, or nothing when the copy is too large to be worth comparing.
std::optional<KeptBackdrops::Key> keyFor(cairo_surface_t* shrunk, const DeviceRect& area, int factor,
                                         double sigma, const BackdropStyle& style) {
    cairo_surface_flush(shrunk);
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(shrunk)) *
                              std::size_t(cairo_image_surface_get_height(shrunk));
    if (bytes > KeptBackdrops::largestCopy)
        return std::nullopt;
    const std::uint8_t* data = cairo_image_surface_get_data(shrunk);
    KeptBackdrops::Key key{area, factor, {sigma, style.saturation}, {data, data + bytes}};
    if (style.tint)
        key.style.insert(key.style.end(),
                         {style.tint->red(), style.tint->green(), style.tint->blue(), style.tint->alpha()});
    return key;
}

} // namespace

void paintBackdrop(cairo_t* cr, const BackdropStyle& style, CGRect bounds, CGFloat cornerRadius,
                   std::span<cairo_surface_t* const> below, double opacity, RowByRowFill* under) {
    const double sigma = std::max(style.blurRadius, 0.0) / 2 * deviceScale(cr);
    const int margin = int(std::ceil(3 * sigma));
    cairo_save(cr);
    addRoundedRect(cr, bounds, cornerRadius);
    cairo_clip(cr);
    const DeviceRect visible =
        DeviceRect::covering(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height)
            .intersection(DeviceRect::ofClip(cr));
    bool tinted = false;
    if (!visible.isEmpty() && !below.empty()) {
        // The screen's own edge is not a dark border: the copy stops there and the blur repeats it.
        const DeviceRect screen{0, 0, cairo_image_surface_get_width(below.front()),
                                cairo_image_surface_get_height(below.front())};
        const DeviceRect area = visible.inset(margin).intersection(screen);
        const int factor = reductionFor(sigma);
        fillRowsRead(under, area, factor, below);
        cairo_surface_t* shrunk = copyBelow(area, factor, below);
        tinted = true;
        std::optional<KeptBackdrops::Key> key = keyFor(shrunk, area, factor, sigma, style);
        if (key) {
            paintFinished(cr,
                          KeptBackdrops::shared().backdropFor(
                              std::move(*key),
                              [&] {
                                  finish(shrunk, factor, sigma, style);
                                  return cairo_surface_reference(shrunk);
                              },
                              [&](cairo_surface_t* finished) { return scaledUp(finished, area, factor); }),
                          area, opacity, under);
        } else {
            finish(shrunk, factor, sigma, style);
            paintFinished(cr, {shrunk, factor}, area, opacity, under);
        }
        cairo_surface_destroy(shrunk);
    }
    if (style.tint && !tinted) {
        fillRest(under);
        cairo_set_source_rgba(cr, style.tint->red(), style.tint->green(), style.tint->blue(),
                              style.tint->alpha());
        cairo_paint_with_alpha(cr, opacity);
    }
    cairo_restore(cr);
}
