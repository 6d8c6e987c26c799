#pragma once

#include "host/coregraphics/CGColor.h"

#include <cairo.h>

// Makes a colour the source of cr: a plain colour, or its pattern image tiled from the user-space
// origin at the image's size in points.
void setColorSource(cairo_t* cr, const CGColor& color);
