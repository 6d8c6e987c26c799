#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <cairo.h>
#include <functional>

class UIImage;

// Artwork that the system draws at run time (status-bar items, badges, folder icons), at the
// main screen's scale: the painter draws in points into a transparent canvas of the given size.
Ref<UIImage> drawnImage(CGSize size, const std::function<void(cairo_t*)>& painter);
