#pragma once

#include <cairo.h>

// Blurs an image surface in place with three box blurs per axis, which come within a few per cent of a
// true gaussian of the given standard deviation in pixels. Edges repeat their last pixel, so a blurred
// region keeps its brightness up to its border. ARGB32 and A8 surfaces; other formats are left as they are.
void gaussianBlur(cairo_surface_t* image, double sigma);
