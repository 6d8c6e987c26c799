#pragma once

#include <cairo.h>

// The images that SpringBoard shows: the status item, the badge dot and the tile close mark.
namespace artwork {

void drawStatusIcon(cairo_t* cr, double width, double height);
void drawSwitcherIcon(cairo_t* cr, double width, double height);
void drawBadgeDot(cairo_t* cr, double width, double height);
void drawCloseMark(cairo_t* cr, double width, double height);

} // namespace artwork
