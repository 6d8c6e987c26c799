#pragma once

#include <cairo.h>

// Blurs an image surface in place with three box blurs per axis, which come within a few per cent of a
// true gaussian of the given standard deviation in pixels. Edges repeat their last pixel, so a blurred
// region keeps its brightness up to its border. ARGB32 and A8 surfaces; other formats are left as they are.
void gaussianBlur(cairo_surface_t* image, double sigma);

// One box blur of the given radius, along the rows and then down the columns: each pixel becomes the mean of
// the 2 radius + 1 pixels around it (edges repeated), rounded to nearest (an odd count leaves no halves).
void boxBlur(cairo_surface_t* image, int radius);
