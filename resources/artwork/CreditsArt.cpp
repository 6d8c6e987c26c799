/*
 * Draws the credits page's chevron, action tiles and round avatars with cairo. Tiles and avatars
 * share one order of work: the background is painted in the caller's points, then useTileGrid
 * switches the context to a 70-unit grid with white as the colour, and the glyph follows in grid
 * units. The scale is not undone afterwards, so nothing measured in points may be drawn after that
 * switch.
 */
#include "resources/artwork/CreditsArt.h"

#include "resources/artwork/Shapes.h"

#include <algorithm>
#include <numbers>

namespace artwork {

namespace {

// Tiles draw their glyph on a 70-unit grid, the size at which the detail view shows them.
void useTileGrid(cairo_t* cr, double size) {
    // At 70 points one unit is one point; a 100-point avatar scales by 100 / 70, about 1.43, so
    // the same glyph numbers suit both.
    cairo_scale(cr, size / 70, size / 70);
    setColour(cr, kWhite);
}

} // namespace

void drawChevron(cairo_t* cr, double width, double height) {
    // The line width doubles as the margin, leaving room for the round caps and join. At 8 by 15
    // it is 2, and the stroke runs from (2, 2) through (6, 7.5) to (2, 13).
    const double line = width * 0.25;
    setColour(cr, {0.78, 0.78, 0.8});
    cairo_set_line_width(cr, line);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, line, line);
    cairo_line_to(cr, width - line, height / 2);
    cairo_line_to(cr, line, height - line);
    cairo_stroke(cr);
}

// A speech bubble with a typing ellipsis on green.
void drawMessageTile(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    // The body takes its size in points, so it has to come before the grid scale.
    iconBody(cr, size, {0.4, 0.88, 0.44}, {0.13, 0.75, 0.24});
    useTileGrid(cr, size);
    // Cairo has no ellipse call, so a unit circle is stretched to 44 by 34. Path points are
    // transformed as they are added, so restoring before the fill keeps the ellipse and returns
    // the tail to grid units.
    cairo_save(cr);
    cairo_translate(cr, 35, 33);
    cairo_scale(cr, 22, 17);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_restore(cr);
    cairo_fill(cr);
    // Both ends of the tail lie inside the ellipse, so the two white fills merge without a visible
    // joint.
    cairo_move_to(cr, 19, 40);
    cairo_curve_to(cr, 19, 47, 16, 51, 13, 53);
    cairo_curve_to(cr, 20, 53, 25, 50, 28, 46);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The dots take a green close to the background, as if punched through the bubble.
    setColour(cr, {0.2, 0.78, 0.3});
    for (const double x : {25.0, 35.0, 45.0}) {
        cairo_arc(cr, x, 33, 3.2, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
}

// An envelope on blue.
void drawMailTile(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {0.27, 0.71, 1.0}, {0.08, 0.45, 0.91});
    useTileGrid(cr, size);
    // The 44 by 30 body is centred on the tile at (35, 35); the flap is then stroked over it in
    // blue.
    roundedRect(cr, 13, 20, 44, 30, 3);
    cairo_fill(cr);
    setColour(cr, {0.13, 0.53, 0.95});
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 15, 22);
    cairo_line_to(cr, 35, 38);
    cairo_line_to(cr, 55, 22);
    cairo_stroke(cr);
}

// A person with a plus on sky blue: follow.
void drawFollowTile(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {0.42, 0.8, 0.98}, {0.11, 0.6, 0.94});
    useTileGrid(cr, size);
    cairo_arc(cr, 30, 27, 8, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_move_to(cr, 15, 52);
    // The control points pull the shoulders up to about y = 40.8, which leaves a gap below the
    // head, whose lowest point is 35.
    cairo_curve_to(cr, 15, 37, 45, 37, 45, 52);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 54, 24);
    cairo_line_to(cr, 54, 38);
    // A second move_to starts a separate line, so one stroke draws both 14-unit arms of the plus,
    // crossing at (54, 31).
    cairo_move_to(cr, 47, 31);
    cairo_line_to(cr, 61, 31);
    cairo_stroke(cr);
}

namespace {

// A round avatar on a 70-unit grid: the gradient disc, then the role's mark in white.
void avatarDisc(cairo_t* cr, double width, double height, Colour top, Colour bottom) {
    const double size = std::min(width, height);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(gradient, 0, top.red, top.green, top.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, bottom.red, bottom.green, bottom.blue);
    cairo_arc(cr, size / 2, size / 2, size / 2, 0, 2 * std::numbers::pi);
    // The source is set before the grid scale, so the gradient spans the disc from top to bottom
    // in points.
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this releases just the one created
    // here.
    cairo_pattern_destroy(gradient);
    useTileGrid(cr, size);
}

} // namespace

// A light bulb: the idea.
void drawOriginalAvatar(cairo_t* cr, double width, double height) {
    avatarDisc(cr, width, height, {1.0, 0.8, 0.3}, {0.95, 0.55, 0.1});
    cairo_arc(cr, 35, 30, 13, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    // The base starts at 44, one unit below the bulb's edge at 30 + 13 = 43, so the two shapes
    // stay apart.
    roundedRect(cr, 29, 44, 12, 10, 2);
    cairo_fill(cr);
}

// Angle brackets: the code.
void drawDeveloperAvatar(cairo_t* cr, double width, double height) {
    avatarDisc(cr, width, height, {0.35, 0.6, 1.0}, {0.15, 0.3, 0.8});
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, 28, 24);
    cairo_line_to(cr, 17, 35);
    cairo_line_to(cr, 28, 46);
    // The right bracket mirrors the left about x = 35: 28 and 17 become 42 and 53.
    cairo_move_to(cr, 42, 24);
    cairo_line_to(cr, 53, 35);
    cairo_line_to(cr, 42, 46);
    cairo_stroke(cr);
}

// A pen nib: the design.
void drawDesignerAvatar(cairo_t* cr, double width, double height) {
    avatarDisc(cr, width, height, {0.95, 0.4, 0.6}, {0.7, 0.15, 0.45});
    // The outline is symmetrical about x = 35 and widest at y = 40, below its middle.
    cairo_move_to(cr, 35, 15);
    cairo_line_to(cr, 48, 40);
    cairo_line_to(cr, 35, 55);
    cairo_line_to(cr, 22, 40);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The project's own deck of tiles: the studio.
void drawGroupAvatar(cairo_t* cr, double width, double height) {
    avatarDisc(cr, width, height, {0.3, 0.85, 0.75}, {0.1, 0.55, 0.55});
    // These arguments are grid units, as avatarDisc leaves the 70-unit scale in force.
    tileDeck(cr, 17, 17, 36);
}

} // namespace artwork
