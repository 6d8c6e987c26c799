#pragma once

#include <cairo.h>

// Moves every colour of an ARGB32 image away from its grey by `factor` (towards it, below 1), on
// premultiplied pixels: each channel becomes grey + (c - grey) factor, kept within 0 and the pixel's alpha
// and rounded, where grey = 0.2126 r + 0.7152 g + 0.0722 b.
void saturate(cairo_surface_t* image, double factor);
