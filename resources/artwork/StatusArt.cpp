#include "resources/artwork/StatusArt.h"

#include "resources/artwork/Shapes.h"

#include <algorithm>
#include <numbers>

namespace artwork {

namespace {

constexpr Colour kMark{0.11, 0.11, 0.12};

} // namespace

// The status bar tints its item images, so the glyphs are plain white shapes on transparency.
void drawStatusIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height) * 0.8;
    setColour(cr, kWhite);
    tileDeck(cr, (width - size) / 2, (height - size) / 2, size);
}

// Running apps: three cards side by side, the middle one in front, as the app switcher shows them.
void drawSwitcherIcon(cairo_t* cr, double width, double height) {
    const double unit = std::min(width, height) / 20;
    cairo_save(cr);
    cairo_translate(cr, (width - 20 * unit) / 2, (height - 20 * unit) / 2);
    cairo_scale(cr, unit, unit);
    setColour(cr, kWhite);
    roundedRect(cr, 1, 5, 4, 10, 1.5);
    roundedRect(cr, 15, 5, 4, 10, 1.5);
    roundedRect(cr, 7, 3, 6, 14, 2);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A template image: the dot takes its colour from the view's tint.
void drawBadgeDot(cairo_t* cr, double width, double height) {
    setColour(cr, kWhite);
    cairo_arc(cr, width / 2, height / 2, std::min(width, height) / 2, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

// Shown in template mode on a round view whose background is the opposite of its tint: the disc takes
// the tint and the cross, cut out of it, shows the background. A painted cross would vanish in the tint.
void drawCloseMark(cairo_t* cr, double width, double height) {
    const double radius = std::min(width, height) / 2;
    const double arm = radius * 0.36;
    setColour(cr, kMark);
    cairo_arc(cr, width / 2, height / 2, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);

    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, radius * 0.18);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, width / 2 - arm, height / 2 - arm);
    cairo_line_to(cr, width / 2 + arm, height / 2 + arm);
    cairo_move_to(cr, width / 2 + arm, height / 2 - arm);
    cairo_line_to(cr, width / 2 - arm, height / 2 + arm);
    cairo_stroke(cr);
}

} // namespace artwork
