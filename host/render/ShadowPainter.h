#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"

#include <cairo.h>
#include <functional>

struct ShadowStyle {
    CGColorRef color;
    CGFloat opacity = 0;
    CGFloat radius = 3;
    CGSize offset{0, -3};

    bool isVisible() const { return opacity > 0 && CGColorGetAlpha(color) > 0; }
};

// Paints a layer's shadow: the shape, moved by the offset, blurred by the radius and filled with the
// colour. The shape is drawn by `drawShape` in the current user space, inside `shapeBounds`; its alpha
// is what casts the shadow. Like Core Animation's, the blur's standard deviation is half the radius.
void paintShadow(cairo_t* cr, const ShadowStyle& style, CGRect shapeBounds,
                 const std::function<void(cairo_t*)>& drawShape);
