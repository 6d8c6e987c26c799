#include "host/render/GradientPainter.h"

#include <algorithm>

void paintGradient(cairo_t* cr, const GradientStyle& style, CGRect bounds) {
    const std::size_t count = style.colors.size();
    if (count == 0)
        return;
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
