#include "host/render/GradientPainter.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

void fillWithGradient(cairo_t* cr, const GradientStyle& style, CGRect bounds) {
    const std::size_t count = style.colors.size();
    auto at = [&](CGPoint unit) {
        return CGPoint{bounds.origin.x + unit.x * bounds.size.width,
                       bounds.origin.y + unit.y * bounds.size.height};
    };
    const CGPoint start = at(style.startPoint), end = at(style.endPoint);
    cairo_pattern_t* pattern = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    const bool ownLocations = style.locations.size() == count;
    CGFloat previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const CGColorRef& color = style.colors[i];
        CGFloat location =
            ownLocations ? style.locations[i] : (count == 1 ? 0 : CGFloat(i) / CGFloat(count - 1));
        // Stops go in order; a location that runs backwards stops where the one before it did.
        location = std::max(std::clamp(location, 0.0, 1.0), previous);
        previous = location;
        if (color)
            cairo_pattern_add_color_stop_rgba(pattern, location, color->red(), color->green(), color->blue(),
                                              color->alpha());
        else
            cairo_pattern_add_color_stop_rgba(pattern, location, 0, 0, 0, 0);
    }
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_save(cr);
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// Everything a drawn gradient depends on, in numbers.
struct GradientKey {
    std::vector<double> numbers;
    bool operator==(const GradientKey&) const = default;
};

GradientKey keyOf(const GradientStyle& style, CGSize size, double scaleX, double scaleY) {
    GradientKey key{{size.width, size.height, scaleX, scaleY, style.startPoint.x, style.startPoint.y,
                     style.endPoint.x, style.endPoint.y}};
    for (const CGColorRef& color : style.colors) {
        if (!color)
            key.numbers.insert(key.numbers.end(), {-1, -1, -1, -1});
        else
            key.numbers.insert(key.numbers.end(),
                               {color->red(), color->green(), color->blue(), color->alpha()});
    }
    key.numbers.push_back(-2);
    key.numbers.insert(key.numbers.end(), style.locations.begin(), style.locations.end());
    return key;
}

struct DrawnGradient {
    GradientKey key;
    cairo_surface_t* surface;
};

// A wallpaper-sized gradient costs every pixel each frame, and the wallpaper never changes: the few
// large ones last drawn are kept as pixels, at the device scale they were drawn for.
constexpr std::size_t keptGradients = 4;
constexpr double smallestKeptArea = 256.0 * 256.0;

cairo_surface_t* drawnGradient(const GradientStyle& style, CGSize size, double scaleX, double scaleY) {
    static NeverDestroyed<std::deque<DrawnGradient>> keptStorage; // as cairo may be gone at exit
    std::deque<DrawnGradient>& kept = keptStorage;
    GradientKey key = keyOf(style, size, scaleX, scaleY);
    for (const DrawnGradient& drawn : kept) {
        if (drawn.key == key)
            return drawn.surface;
    }
    const int width = int(std::ceil(size.width * scaleX)), height = int(std::ceil(size.height * scaleY));
    // Kept without alpha when every colour is opaque: painting it is then a copy, not a blend with what is
    // below, with the same pixels.
    const bool opaque = std::all_of(style.colors.begin(), style.colors.end(),
                                    [](const CGColorRef& color) { return color && color->alpha() >= 1; });
    cairo_surface_t* surface =
        cairo_image_surface_create(opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scaleX, scaleY);
    fillWithGradient(cr, style, CGRectMake(0, 0, size.width, size.height));
    cairo_destroy(cr);
    if (kept.size() == keptGradients) {
        cairo_surface_destroy(kept.back().surface);
        kept.pop_back();
    }
    kept.push_front({std::move(key), surface});
    return surface;
}

} // namespace

void paintGradient(cairo_t* cr, const GradientStyle& style, CGRect bounds) {
    if (style.colors.empty())
        return;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const bool upright = matrix.xy == 0 && matrix.yx == 0 && matrix.xx > 0 && matrix.yy > 0;
    const double area = bounds.size.width * matrix.xx * bounds.size.height * matrix.yy;
    if (!upright || !(area >= smallestKeptArea) || !std::isfinite(area)) {
        fillWithGradient(cr, style, bounds);
        return;
    }
    cairo_surface_t* drawn = drawnGradient(style, bounds.size, matrix.xx, matrix.yy);
    // Placed on whole device pixels the kept pixels are copied as they are; elsewhere they are resampled.
    double x = bounds.origin.x, y = bounds.origin.y;
    cairo_user_to_device(cr, &x, &y);
    const bool onPixels = x == std::round(x) && y == std::round(y);
    cairo_save(cr);
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    cairo_translate(cr, bounds.origin.x, bounds.origin.y);
    cairo_scale(cr, 1 / matrix.xx, 1 / matrix.yy);
    cairo_set_source_surface(cr, drawn, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), onPixels ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}
