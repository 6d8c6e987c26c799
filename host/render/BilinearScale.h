#pragma once

#include "host/render/DeviceRect.h"

#include <cairo.h>
#include <cstdint>

class RowByRowFill;

// Scales an image up by a whole factor into `target` (from one pixel up to `factor` times the image's
// size), pixel for pixel as cairo's bilinear filter with padded edges does. ARGB32 by a power of two, the
// backdrops' case, is computed here: target pixel (x, y) samples the image at ((x + 0.5) / factor - 0.5,
// (y + 0.5) / factor - 0.5) with 7-bit weights and the weighted sum truncated, as pixman does, at a
// fraction of pixman's general path for an eightfold scale. Anything else goes through cairo.
void scaleUpBilinear(cairo_surface_t* image, int factor, cairo_surface_t* target);

// How scaled pixels meet the target's: in their place (cairo's SOURCE operator), or laid over them through
// a solid mask of `alpha`, as OVER with cairo_paint_with_alpha does, to the same rounding.
struct ScaledBlend {
    bool over = false;
    std::uint8_t alpha = 255;

    // The mask alpha that cairo_paint_with_alpha gives an opacity below 1.
    static ScaledBlend overWithOpacity(double opacity);
};

// The same scale-up as if into a raster lying at `area` of the target's pixels, with only the target's
// pixels in `part` drawn, blended in the same pass: a translucent backdrop reaches the screen without a
// raster of its own and a second pass over it. A fill of the target still to be made under it (`under`)
// is made row by row, each row just before it is blended. Only ARGB32 into ARGB32 by a power of two; false
// (and nothing drawn) otherwise.
bool scaleUpBilinearOnto(cairo_surface_t* image, int factor, cairo_surface_t* target, const DeviceRect& area,
                         const DeviceRect& part, ScaledBlend blend, RowByRowFill* under = nullptr);
