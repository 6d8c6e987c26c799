#pragma once

#include <cairo.h>

// Scales an image up by a whole factor into `target` (from one pixel up to `factor` times the image's
// size), pixel for pixel as cairo's bilinear filter with padded edges does. ARGB32 by a power of two, the
// backdrops' case, is computed here: target pixel (x, y) samples the image at ((x + 0.5) / factor - 0.5,
// (y + 0.5) / factor - 0.5) with 7-bit weights and the weighted sum truncated, as pixman does, at a
// fraction of pixman's general path for an eightfold scale. Anything else goes through cairo.
void scaleUpBilinear(cairo_surface_t* image, int factor, cairo_surface_t* target);
