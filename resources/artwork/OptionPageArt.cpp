#include "resources/artwork/OptionPageArt.h"

#include "resources/artwork/Shapes.h"

#include <algorithm>
#include <numbers>

namespace artwork {

namespace {

// The boxes sit on a white sheet and swap images as digits are typed, so dash and dot share one canvas.
constexpr Colour kInk{0.23, 0.23, 0.24};

} // namespace

void drawDash(cairo_t* cr, double width, double height) {
    setColour(cr, kInk);
    cairo_set_line_width(cr, height * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, width * 0.2, height / 2);
    cairo_line_to(cr, width * 0.8, height / 2);
    cairo_stroke(cr);
}

void drawDot(cairo_t* cr, double width, double height) {
    setColour(cr, kInk);
    cairo_arc(cr, width / 2, height / 2, std::min(width, height) * 0.25, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

// Any app's icon, for showing where the badge dot lands: a sun over hills on a sky. The sun keeps to the
// left, away from the corner that the dot covers.
void drawSampleIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {0.35, 0.78, 0.98}, {0.0, 0.48, 1.0});
    cairo_save(cr);
    roundedRect(cr, 0, 0, size, size, size * 0.225);
    cairo_clip(cr);
    cairo_scale(cr, size / 60, size / 60);
    setColour(cr, {1.0, 0.92, 0.55});
    cairo_arc(cr, 21, 20, 7, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    setColour(cr, {1, 1, 1, 0.75});
    cairo_move_to(cr, 0, 44);
    cairo_curve_to(cr, 14, 32, 26, 32, 38, 42);
    cairo_curve_to(cr, 46, 36, 54, 35, 60, 38);
    cairo_line_to(cr, 60, 60);
    cairo_line_to(cr, 0, 60);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, {1, 1, 1});
    cairo_move_to(cr, 0, 52);
    cairo_curve_to(cr, 18, 42, 36, 42, 60, 50);
    cairo_line_to(cr, 60, 60);
    cairo_line_to(cr, 0, 60);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace artwork
