#include "resources/artwork/RootPageArt.h"

#include "resources/artwork/Brand.h"
#include "resources/artwork/Shapes.h"

#include <algorithm>
#include <numbers>
#include <pango/pangocairo.h>

namespace artwork {

namespace {

constexpr Colour kBlack{0, 0, 0};
constexpr double kTurn = 2 * std::numbers::pi;

// Row icons draw their glyph on a 29-unit grid, the size of a settings row icon.
void useRowGrid(cairo_t* cr, double size) {
    cairo_scale(cr, size / 29, size / 29);
    setColour(cr, kWhite);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
}

} // namespace

void drawSettingsIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, kBrandTop, kBrandBottom);
    setColour(cr, kWhite);
    tileDeck(cr, size * 0.2, size * 0.2, size * 0.6);
}

// A power sign on green: the master switch.
void drawEnableIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {0.33, 0.85, 0.42}, {0.15, 0.72, 0.29});
    useRowGrid(cr, size);
    cairo_set_line_width(cr, 2.2);
    cairo_arc(cr, 14.5, 15.5, 7, -std::numbers::pi / 2 + 0.75, 3 * std::numbers::pi / 2 - 0.75);
    cairo_stroke(cr);
    cairo_move_to(cr, 14.5, 6.5);
    cairo_line_to(cr, 14.5, 14);
    cairo_stroke(cr);
}

// Three sliders on grey: the options page.
void drawConfigurationIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {0.62, 0.62, 0.66}, {0.47, 0.47, 0.51});
    useRowGrid(cr, size);
    constexpr double knobs[] = {18, 10, 15.5};
    for (int row = 0; row < 3; ++row) {
        const double y = 9 + 5.5 * row;
        cairo_set_line_width(cr, 1.6);
        cairo_move_to(cr, 7, y);
        cairo_line_to(cr, 22, y);
        cairo_stroke(cr);
        cairo_arc(cr, knobs[row], y, 2.4, 0, kTurn);
        cairo_fill(cr);
    }
}

// A person on orange: the people who made it.
void drawContactIcon(cairo_t* cr, double width, double height) {
    const double size = std::min(width, height);
    iconBody(cr, size, {1.0, 0.64, 0.2}, {0.97, 0.46, 0.09});
    useRowGrid(cr, size);
    cairo_arc(cr, 14.5, 11, 4.5, 0, kTurn);
    cairo_fill(cr);
    cairo_move_to(cr, 6.5, 23);
    cairo_curve_to(cr, 6.5, 15.5, 22.5, 15.5, 22.5, 23);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A bar button image: the navigation bar tints it, so it is a line drawing in one colour.
void drawShareGlyph(cairo_t* cr, double width, double height) {
    const double radius = std::min(width, height) / 2 - 1.5;
    const double cx = width / 2;
    const double cy = height / 2;
    setColour(cr, kBlack);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy, radius, 0, kTurn);
    cairo_stroke(cr);
    cairo_arc(cr, cx - radius * 0.36, cy - radius * 0.25, radius * 0.12, 0, kTurn);
    cairo_fill(cr);
    cairo_arc(cr, cx + radius * 0.36, cy - radius * 0.25, radius * 0.12, 0, kTurn);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + radius * 0.05, radius * 0.5, 0.2 * std::numbers::pi, 0.8 * std::numbers::pi);
    cairo_stroke(cr);
}

// The word mark of the navigation bar, shown in template mode: only its coverage counts.
void drawTitle(cairo_t* cr, double width, double height) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Inter Light");
    pango_font_description_set_absolute_size(font, height * 0.8 * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, "Trivela", -1);

    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double inkX = double(ink.x) / PANGO_SCALE;
    const double inkY = double(ink.y) / PANGO_SCALE;
    const double inkWidth = double(ink.width) / PANGO_SCALE;
    const double inkHeight = double(ink.height) / PANGO_SCALE;
    setColour(cr, kBlack);
    cairo_move_to(cr, (width - inkWidth) / 2 - inkX, (height - inkHeight) / 2 - inkY);
    pango_cairo_show_layout(cr, layout);

    pango_font_description_free(font);
    g_object_unref(layout);
}

// A tile for pattern colours: the gradient runs down and back up, so copies stacked on each other meet
// without a seam, and it does not change across, so copies side by side meet without one either.
void drawPattern(cairo_t* cr, double width, double height) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(gradient, 0, kBrandTop.red, kBrandTop.green, kBrandTop.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 0.5, kBrandBottom.red, kBrandBottom.green, kBrandBottom.blue);
    cairo_pattern_add_color_stop_rgb(gradient, 1, kBrandTop.red, kBrandTop.green, kBrandTop.blue);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

} // namespace artwork
