#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/coregraphics/CGPath.h"

#include <cairo.h>

// Adds a rectangle with circular corners to the current path. A radius beyond half the shorter side is
// taken as half of it, so an over-large radius makes a capsule, as Core Animation draws it.
void addRoundedRect(cairo_t* cr, CGRect rect, CGFloat radius);
// Adds every shape of a path to the current path.
void addPath(cairo_t* cr, const CGPath& path);
