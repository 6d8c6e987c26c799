#pragma once

#include <cairo.h>

// Shrinks a premultiplied ARGB32 surface to width × height pixels, each the mean of the source pixels it
// covers, weighted by how much of each it covers. Core Graphics' default interpolation averages a large
// downscale this way, where cairo's filters sample only near each target pixel's centre. The caller owns
// the new surface; a size not smaller than the source's, or a surface of another format, answers nullptr.
cairo_surface_t* areaDownscale(cairo_surface_t* source, int width, int height);
