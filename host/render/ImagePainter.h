#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/uikit/UIImage.h"

#include <cairo.h>

// Draws an image as an image view shows it within its bounds: placed by the content mode (see
// ContentModeLayout), a resizable image under "scale to fill" sliced by its cap insets into fixed
// corners and tiled or stretched edges, and a template image as its alpha filled with the tint.
void paintImage(cairo_t* cr, const UIImage& image, CGRect bounds, NSInteger contentMode, const CGColor* tint);
