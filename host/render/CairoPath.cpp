/*
 * Turns rectangles, rounded rectangles and ellipses into cairo path segments, leaving filling,
 * stroking or clipping to the caller. addPath takes a path's shapes in order and standardizes each
 * rectangle first, so the helpers get non-negative sizes from it. Every shape starts a sub-path of
 * its own, so no line joins it to the one before.
 */
#include "host/render/CairoPath.h"

#include <algorithm>
#include <numbers>

namespace {

void addEllipse(cairo_t* cr, CGRect rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return;
    cairo_save(cr);
    cairo_translate(cr, rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2);
    // Maps the unit circle onto the rectangle: 40 by 20 gives scales of 20 and 10. The restore
    // below drops this scaling before a caller strokes, while points already added stay where they
    // are.
    cairo_scale(cr, rect.size.width / 2, rect.size.height / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    cairo_restore(cr);
}

} // namespace

void addRoundedRect(cairo_t* cr, CGRect rect, CGFloat radius) {
    const CGFloat x = rect.origin.x, y = rect.origin.y, w = rect.size.width, h = rect.size.height;
    // The inner maximum keeps the upper bound at zero for a negative side, as std::clamp needs
    // bounds in order.
    const CGFloat r = std::clamp(radius, 0.0, std::max(std::min(w, h) / 2, 0.0));
    if (r <= 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    const CGFloat quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void addPath(cairo_t* cr, const CGPath& path) {
    for (const CGPath::Shape& shape : path.shapes()) {
        switch (shape.kind) {
        case CGPath::Shape::Kind::Rect:
            addRoundedRect(cr, CGRectStandardize(shape.rect), 0);
            break;
        case CGPath::Shape::Kind::RoundedRect:
            addRoundedRect(cr, CGRectStandardize(shape.rect), shape.cornerRadius);
            break;
        case CGPath::Shape::Kind::Ellipse:
            addEllipse(cr, CGRectStandardize(shape.rect));
            break;
        }
    }
}
