#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"

#include <cairo.h>
#include <span>

class RowByRowFill;

struct BackdropStyle {
    CGFloat blurRadius = 20; // points; the blur's standard deviation is half of it
    CGFloat saturation = 1;  // colour saturation of the blurred copy: 1 keeps it, more deepens it
    CGColorRef tint;         // laid over the blur, with its own alpha
};

// Paints a blurred backdrop into a rounded rectangle of the current user space: what has been drawn so
// far below it, blurred and saturated, then the tint. `below` holds every surface that has received drawing
// so far, the screen first and each open group above it, all in device space (with their device offsets).
// Below 1, `opacity` lays the backdrop over what is below as a group of that opacity would. A fill still to
// be made right below it (`under`, the overlay's dimming) is made first where the blur reads and row by row
// as it lays the blur over, else before anything is painted; rows it leaves are the caller's.
void paintBackdrop(cairo_t* cr, const BackdropStyle& style, CGRect bounds, CGFloat cornerRadius,
                   std::span<cairo_surface_t* const> below, double opacity = 1,
                   RowByRowFill* under = nullptr);
