#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"

#include <cairo.h>
#include <vector>

struct GradientStyle {
    std::vector<CGColorRef> colors;
    std::vector<CGFloat> locations; // evenly spread when empty or not one per colour
    CGPoint startPoint{0.5, 0};     // in units of the bounds
    CGPoint endPoint{0.5, 1};
};

// Fills the current clip within `bounds` with an axial gradient as CAGradientLayer draws it: the end
// colours continue beyond the end points.
void paintGradient(cairo_t* cr, const GradientStyle& style, CGRect bounds);
