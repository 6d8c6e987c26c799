#pragma once

#include "host/render/Surface.h"

#include <cstddef>

// How far two pictures of the screen are apart: the pixels whose red, green, blue or alpha differ by more
// than a tolerance. Pictures of different sizes differ everywhere.
struct PictureDifference {
    std::size_t differing = 0;
    std::size_t total = 0;

    double share() const { return total ? double(differing) / double(total) : 0; }
    // A pixel differs when one of its channels is more than `channelTolerance` (0 to 255) apart.
    static PictureDifference between(cairo_surface_t* a, cairo_surface_t* b, int channelTolerance);
    // Each differing pixel red over a faded copy of `actual`, for a person to see where.
    static Surface picture(cairo_surface_t* actual, cairo_surface_t* expected, int channelTolerance);
};
