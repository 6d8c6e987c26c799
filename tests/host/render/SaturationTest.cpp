/*
 * Holds saturate to an exact result. Each run fills a small surface with random pixels, works out
 * the expected ones in floating point with saturatedByDefinition, changes the surface in place and
 * compares the two lists for equality. The expected value has to be taken before the call, since
 * saturate overwrites its input.
 */
#include "host/render/Saturation.h"

#include "host/render/Surface.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The saturation of one pixel as its definition says.
std::uint32_t saturatedByDefinition(std::uint32_t pixel, double factor) {
    const double alpha = pixel >> 24;
    const double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    const double grey = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    std::uint32_t result = pixel & 0xff000000u;
    for (auto [c, shift] : {std::pair{r, 16}, std::pair{g, 8}, std::pair{b, 0}}) {
        // The upper limit is the pixel's alpha, as premultiplied channels may not exceed it. For
        // opaque (200, 100, 100) the grey is 121.26: factor 0 gives 121 in all three channels,
        // factor 2.5 gives red 318, cut to 255, and green and blue 68.
        const double moved = std::min(std::max(grey + (c - grey) * factor, 0.0), alpha);
        result |= std::uint32_t(moved + 0.5) << shift;
    }
    return result;
}

} // namespace

// Any pixel (premultiplied or not, odd and even widths) and factors that deepen, fade and invert colour:
// the bytes of the definition, pixel for pixel.
TEST(Saturation, EachPixelIsItsGreyMovedByTheFactor) {
    std::mt19937 random(7);
    for (double factor : {0.0, 0.35, 1.8, 2.5, -1.0}) {
        for (int width : {1, 2, 7, 64}) {
            Surface image = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, 3));
            std::vector<std::uint32_t> expected;
            for (int y = 0; y < 3; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                             y * cairo_image_surface_get_stride(image.get()));
                for (int x = 0; x < width; ++x) {
                    row[x] = std::uint32_t(random());
                    expected.push_back(saturatedByDefinition(row[x], factor));
                }
            }
            cairo_surface_mark_dirty(image.get());

            saturate(image.get(), factor);

            std::vector<std::uint32_t> actual;
            for (int y = 0; y < 3; ++y) {
                const auto* row =
                    reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(image.get()) +
                                                           y * cairo_image_surface_get_stride(image.get()));
                // Copies width pixels and so leaves out any padding at the end of the stride.
                actual.insert(actual.end(), row, row + width);
            }
            EXPECT_EQ(actual, expected) << "factor " << factor << ", width " << width;
        }
    }
}
