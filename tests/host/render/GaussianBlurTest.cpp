#include "host/render/GaussianBlur.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface makeSurface(cairo_format_t format, int width, int height) {
    return Surface(cairo_image_surface_create(format, width, height), cairo_surface_destroy);
}

uint8_t alphaAt(cairo_surface_t* surface, int x, int y) {
    const uint8_t* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? row[x] : row[4 * x + 3];
}

void fillRect(cairo_surface_t* surface, double x, double y, double width, double height) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

} // namespace

TEST(GaussianBlur, ALineSpreadsWithTheGivenDeviation) {
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_A8}) {
        for (double sigma : {2.0, 5.0, 12.0}) {
            const int size = 161;
            Surface surface = makeSurface(format, size, size);
            fillRect(surface.get(), 0, 80, size, 1);

            gaussianBlur(surface.get(), sigma);

            // Across a full-width line the profile is the blur's own kernel.
            double total = 0;
            double spread = 0;
            for (int y = 0; y < size; ++y) {
                const double weight = alphaAt(surface.get(), 80, y);
                total += weight;
                spread += weight * (y - 80) * (y - 80);
            }
            EXPECT_NEAR(total, 255, 255 * 0.1) << sigma;
            EXPECT_NEAR(std::sqrt(spread / total), sigma, sigma * 0.1) << sigma;
            EXPECT_LE(alphaAt(surface.get(), 80, 80 + int(4 * sigma)), 1) << sigma;
        }
    }
}

TEST(GaussianBlur, ASharpEdgeBecomesARampAndFlatAreasStayFlat) {
    Surface surface = makeSurface(CAIRO_FORMAT_ARGB32, 100, 40);
    fillRect(surface.get(), 0, 0, 50, 40);

    gaussianBlur(surface.get(), 4);

    // Edges repeat the border pixel, so the image's own border is not darkened.
    EXPECT_EQ(alphaAt(surface.get(), 0, 0), 255);
    EXPECT_EQ(alphaAt(surface.get(), 0, 39), 255);
    EXPECT_EQ(alphaAt(surface.get(), 99, 20), 0);
    EXPECT_NEAR(alphaAt(surface.get(), 49, 20), 140, 20);
    EXPECT_NEAR(alphaAt(surface.get(), 50, 20), 115, 20);
    int previous = 256;
    for (int x = 40; x <= 60; ++x) {
        EXPECT_LE(alphaAt(surface.get(), x, 20), previous) << x;
        previous = alphaAt(surface.get(), x, 20);
    }
    EXPECT_GT(alphaAt(surface.get(), 45, 20), alphaAt(surface.get(), 55, 20) + 100);
}

TEST(GaussianBlur, TinySigmaAndOtherFormatsAreLeftAlone) {
    Surface surface = makeSurface(CAIRO_FORMAT_RGB24, 10, 10);
    fillRect(surface.get(), 0, 0, 5, 10);
    gaussianBlur(surface.get(), 3);
    EXPECT_EQ(cairo_image_surface_get_data(surface.get())[4 * 5], 0);

    Surface sharp = makeSurface(CAIRO_FORMAT_ARGB32, 10, 10);
    fillRect(sharp.get(), 0, 0, 5, 10);
    gaussianBlur(sharp.get(), 0.2);
    EXPECT_EQ(alphaAt(sharp.get(), 4, 5), 255);
    EXPECT_EQ(alphaAt(sharp.get(), 5, 5), 0);

    Surface empty = makeSurface(CAIRO_FORMAT_ARGB32, 0, 0);
    gaussianBlur(empty.get(), 3);
    EXPECT_EQ(cairo_surface_status(empty.get()), CAIRO_STATUS_SUCCESS);
}
