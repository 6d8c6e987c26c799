/*
 * Compares two cairo image surfaces pixel by pixel, and either counts the pixels that differ or
 * paints them red over a faded copy of the first. Both ways use the same size check and the same
 * channel test, so for pictures of one size and equal arguments the red pixels are those that were
 * counted. Pixels are read from the surfaces' memory as 32-bit words, so both must be image
 * surfaces with four bytes to a pixel.
 */
#include "sim/expect/PictureDifference.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameSize(cairo_surface_t* a, cairo_surface_t* b) {
    return cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           cairo_image_surface_get_height(a) == cairo_image_surface_get_height(b);
}

// The stride is in bytes and can be more than four times the width, so it is added to the byte
// pointer before the cast.
const std::uint32_t* row(cairo_surface_t* surface, int y) {
    return reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(surface) + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface));
}

// A surface without alpha (RGB24) leaves its top byte undefined: it counts as opaque.
std::uint32_t pixelOf(cairo_surface_t* surface, const std::uint32_t* line, int x) {
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24 ? line[x] | 0xff000000u : line[x];
}

// The limit itself still passes: with a tolerance of 16, channels of 0x10 and 0x20 are near, 0x10
// and 0x21 are not.
bool near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance)
            return false;
    }
    return true;
}

} // namespace

PictureDifference PictureDifference::between(cairo_surface_t* a, cairo_surface_t* b, int channelTolerance) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int width = std::max(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
    const int height = std::max(cairo_image_surface_get_height(a), cairo_image_surface_get_height(b));
    // The total covers the larger width and the larger height: 100x50 against 80x60 gives 6000
    // pixels.
    PictureDifference difference{0, std::size_t(width) * std::size_t(height)};
    // This must return before the loop, which would read past the end of the smaller surface.
    if (!sameSize(a, b)) {
        difference.differing = difference.total;
        return difference;
    }
    for (int y = 0; y < height; ++y) {
        const std::uint32_t *rowA = row(a, y), *rowB = row(b, y);
        for (int x = 0; x < width; ++x)
            difference.differing += !near(pixelOf(a, rowA, x), pixelOf(b, rowB, x), channelTolerance);
    }
    return difference;
}

Surface PictureDifference::picture(cairo_surface_t* actual, cairo_surface_t* expected, int channelTolerance) {
    const int width = cairo_image_surface_get_width(actual), height = cairo_image_surface_get_height(actual);
    Surface out = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(out.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_surface(cr, actual, 0, 0);
    // A quarter of the picture over white: black comes out as a light grey of about 191, so red
    // stands out.
    cairo_paint_with_alpha(cr, 0.25);
    cairo_destroy(cr);
    cairo_surface_flush(out.get());
    // For pictures of two sizes the result stays the faded copy, without any red.
    if (sameSize(actual, expected)) {
        cairo_surface_flush(actual);
        cairo_surface_flush(expected);
        for (int y = 0; y < height; ++y) {
            const std::uint32_t *rowA = row(actual, y), *rowB = row(expected, y);
            auto* target = const_cast<std::uint32_t*>(row(out.get(), y));
            for (int x = 0; x < width; ++x) {
                if (!near(pixelOf(actual, rowA, x), pixelOf(expected, rowB, x), channelTolerance))
                    target[x] = 0xffff0000u;
            }
        }
    }
    // The pixels were written behind cairo's back, so it has to be told before it uses the surface
    // again.
    cairo_surface_mark_dirty(out.get());
    return out;
}
