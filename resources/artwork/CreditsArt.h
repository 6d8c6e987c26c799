#pragma once

#include <cairo.h>

// The images of the credits page: the row chevron and the action tiles of the detail view.
namespace artwork {

void drawChevron(cairo_t* cr, double width, double height);
void drawMessageTile(cairo_t* cr, double width, double height);
void drawMailTile(cairo_t* cr, double width, double height);
void drawFollowTile(cairo_t* cr, double width, double height);

} // namespace artwork
