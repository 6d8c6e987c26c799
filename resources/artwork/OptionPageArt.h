#pragma once

#include <cairo.h>

// The images of the option pages: the passcode boxes and the sample icon of the colour preview.
namespace artwork {

void drawDash(cairo_t* cr, double width, double height);
void drawDot(cairo_t* cr, double width, double height);
void drawSampleIcon(cairo_t* cr, double width, double height);

} // namespace artwork
