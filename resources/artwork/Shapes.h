#pragma once

#include <cairo.h>

namespace artwork {

struct Colour {
    double red;
    double green;
    double blue;
    double alpha = 1.0;
};

constexpr Colour kWhite{1, 1, 1};

void setColour(cairo_t* cr, Colour colour);

// Adds a rounded rectangle to the current path.
void roundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

// Fills the whole canvas with a rounded square in a top-to-bottom gradient, as an app icon's body.
void iconBody(cairo_t* cr, double size, Colour top, Colour bottom);

// The item's own mark: three rounded tiles stacked like a deck, filled in the current source,
// inside the square (x, y, size). The gaps between tiles are transparent, so it works as a template.
void tileDeck(cairo_t* cr, double x, double y, double size);

} // namespace artwork
