#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"

#include <cairo.h>

// Fills a rectangle of the current user space with a solid colour by OVER, to the pixels cairo_fill gives,
// when the rectangle covers whole device pixels under a clip of whole pixels on an ARGB32 image: the
// overlay's dimming is a screen-sized translucent fill every frame, at a third of pixman's instructions here
// with AVX2. False, drawing nothing, otherwise (no AVX2, a turned or fractional rectangle, a rounded clip,
// another surface), and cairo fills it.
bool fillWholePixels(cairo_t* cr, CGRect rect, const CGColor& color);
