/*
 * Ties a cairo surface reference to a scope through unique_ptr.
 */
#pragma once

#include <cairo.h>
#include <memory>

// An owned cairo surface.
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Takes over the caller's reference and adds none.
inline Surface adoptSurface(cairo_surface_t* surface) {
    return Surface(surface, cairo_surface_destroy);
}
