#include "resources/artwork/Shapes.h"

#include <numbers>

namespace artwork {

void setColour(cairo_t* cr, Colour colour) {
    cairo_set_source_rgba(cr, colour.red, colour.green, colour.blue, colour.alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void iconBody(cairo_t* cr, double size, Colour top, Colour bottom) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgba(gradient, 0, top.red, top.green, top.blue, top.alpha);
    cairo_pattern_add_color_stop_rgba(gradient, 1, bottom.red, bottom.green, bottom.blue, bottom.alpha);
    // iOS 7 icons round their corners by a little under a quarter of their side.
    roundedRect(cr, 0, 0, size, size, size * 0.225);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

void tileDeck(cairo_t* cr, double x, double y, double size) {
    struct Tile {
        double left, top, width, height, radius;
    };
    // In a 16-unit square, back to front: each tile peeks out above the one in front of it. Whole units
    // keep the edges on pixels when the deck is drawn at status-bar size.
    constexpr Tile tiles[] = {{4, 1, 8, 4, 1.5}, {2, 4, 12, 5, 1.5}, {0, 7, 16, 9, 2}};
    constexpr double gap = 1;
    const double unit = size / 16;

    // The gaps are cleared inside a group of its own, so whatever lies below the deck shows through them.
    cairo_save(cr);
    cairo_push_group(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, unit, unit);
    for (const auto& tile : tiles) {
        // Clear a margin around the tile first, so the tile behind stays apart from it.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        roundedRect(cr, tile.left - gap, tile.top - gap, tile.width + 2 * gap, tile.height + 2 * gap,
                    tile.radius + gap);
        cairo_fill(cr);
        cairo_restore(cr);
        roundedRect(cr, tile.left, tile.top, tile.width, tile.height, tile.radius);
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace artwork
