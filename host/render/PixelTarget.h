#pragma once

#include "host/render/DeviceRect.h"

#include <cairo.h>
#include <optional>

// The ARGB32 image a context draws on (the screen or an open group) as pixels that the renderer may write
// itself, when the clip is one rectangle of whole pixels: anything drawn into it directly stays inside that.
struct PixelTarget {
    cairo_surface_t* surface;
    DeviceRect clip; // device space
    // Device pixel (x, y) is the surface's pixel (x + offsetX, y + offsetY): a group starts at its extents.
    int offsetX;
    int offsetY;

    DeviceRect inSurface(const DeviceRect& rect) const {
        return {rect.x + offsetX, rect.y + offsetY, rect.width, rect.height};
    }

    // Nothing for another kind of surface, or a clip that is rounded, cut inside a pixel or of many parts.
    static std::optional<PixelTarget> of(cairo_t* cr);
};
