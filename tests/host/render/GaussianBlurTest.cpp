/*
 * Checks boxBlur and gaussianBlur on cairo image surfaces in memory. The box blur is compared byte
 * for byte with a slow reference that sums each window directly, on random images, once with wide
 * vectors allowed and once without. The Gaussian is judged by its effects instead: the spread of a
 * one-pixel line, the ramp at a sharp edge, and the inputs it must leave as they are. Images are
 * filled by fillRect or with random bytes, blurred in place, then read back through alphaAt or
 * bytesOf.
 */
#include "host/render/GaussianBlur.h"

#include "host/render/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The handle owns the surface and destroys it at the end of its scope, also when a failed ASSERT
// leaves the test early.
Surface makeSurface(cairo_format_t format, int width, int height) {
    return Surface(cairo_image_surface_create(format, width, height), cairo_surface_destroy);
}

// An ARGB32 pixel is a 32-bit word with alpha in its top byte, which on a little-endian machine is
// the fourth byte in memory: x = 2 reads row[11]. A8 holds one byte a pixel. Rows lie a stride
// apart, which may be more than the pixels need.
uint8_t alphaAt(cairo_surface_t* surface, int x, int y) {
    const uint8_t* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    return cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? row[x] : row[4 * x + 3];
}

// Opaque white sets each channel it covers to 255, so one helper serves both formats. The flush at
// the end lets the caller read the bytes directly.
void fillRect(cairo_surface_t* surface, double x, double y, double width, double height) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
}

// Bytes of every value, one image of each size.
Surface randomImage(cairo_format_t format, int width, int height) {
    Surface surface = makeSurface(format, width, height);
    // The seed depends on the size alone, so a size gives the same bytes on each call and a
    // failure can be repeated: 13 x 5 is seeded with 1708.
    std::mt19937 random(unsigned(width * 131 + height));
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    // This fills the padding at the row ends too, so a blur that read beyond the width would give
    // bytes that differ from the reference.
    for (int i = 0; i < stride * height; ++i)
        data[i] = std::uint8_t(random());
    // The bytes were written behind cairo's back; it has to be told before the surface is used
    // through it again.
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// One box blur as its definition says, without running sums: each byte the rounded mean of the 2 radius + 1
// bytes of its channel around it along the row, edges repeated; then the same down the columns.
std::vector<int> boxBlurredByDefinition(cairo_surface_t* surface, int radius) {
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int channels = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int window = 2 * radius + 1;
    // Coordinates outside the image are clamped to its border pixel. In a row of 3 pixels, x = -2
    // reads column 0 and x = 4 reads column 2.
    auto at = [&](const std::vector<int>& bytes, int x, int y, int c) {
        return bytes[(std::size_t(std::clamp(y, 0, height - 1)) * width + std::clamp(x, 0, width - 1)) *
                         channels +
                     c];
    };
    std::vector<int> image(std::size_t(width) * height * channels);
    // The working copy has no row padding, so its layout matches what bytesOf returns and the two
    // can be compared as whole vectors.
    for (int y = 0; y < height; ++y)
        for (int i = 0; i < width * channels; ++i)
            image[std::size_t(y) * width * channels + i] = data[y * stride + i];
    // Rows come first, and their means are rounded to whole numbers before the columns read them.
    // Rounding once at the end could differ by a level from the expected bytes.
    for (bool alongRows : {true, false}) {
        std::vector<int> blurred(image.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < channels; ++c) {
                    int sum = 0;
                    for (int i = -radius; i <= radius; ++i)
                        sum += alongRows ? at(image, x + i, y, c) : at(image, x, y + i, c);
                    // Integer form of sum / window rounded to nearest. With radius 1 the window is
                    // 3: a sum of 5 gives (10 + 3) / 6 = 2, a sum of 4 gives (8 + 3) / 6 = 1. The
                    // window is odd, so an exact half cannot occur.
                    blurred[(std::size_t(y) * width + x) * channels + c] = (2 * sum + window) / (2 * window);
                }
        image = std::move(blurred);
    }
    return image;
}

// Leaves out the padding at the row ends, whose contents are no part of the picture and must not
// decide a comparison.
std::vector<int> bytesOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int rowBytes = width * (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_A8 ? 1 : 4);
    std::vector<int> bytes;
    for (int y = 0; y < height; ++y) {
        const unsigned char* row =
            cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        bytes.insert(bytes.end(), row, row + rowBytes);
    }
    return bytes;
}

} // namespace

// Every window size the blur may use, on both formats and on rows that end inside and outside a vector's
// width: the running sums and their division give the definition's bytes exactly.
TEST(GaussianBlur, EachBoxIsTheRoundedMeanOfItsWindow) {
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_A8}) {
        for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 7}, std::pair{13, 5}, std::pair{37, 11}}) {
            // Radius 0 is a window of one pixel and must change nothing. Radius 45 is a window of
            // 91, wider than the largest image here, so it runs over both borders at once.
            for (int radius = 0; radius <= 45; ++radius) {
                for (bool wide : {true, false}) {
                    allowWideVectors(wide);
                    Surface surface = randomImage(format, width, height);
                    // The reference has to be computed before the blur, which overwrites the
                    // surface in place.
                    const std::vector<int> expected = boxBlurredByDefinition(surface.get(), radius);
                    boxBlur(surface.get(), radius);
                    ASSERT_EQ(bytesOf(surface.get()), expected)
                        << (format == CAIRO_FORMAT_A8 ? "A8 " : "ARGB32 ") << width << "x" << height
                        << ", radius " << radius << (wide ? ", widest vectors" : ", SSE2");
                }
            }
        }
    }
}

TEST(GaussianBlur, ALineSpreadsWithTheGivenDeviation) {
    for (cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_A8}) {
        for (double sigma : {2.0, 5.0, 12.0}) {
            const int size = 161;
            Surface surface = makeSurface(format, size, size);
            // Row 80 is the middle of 161, with 80 rows on either side. The widest case, sigma 12,
            // reaches 48 rows at four deviations, so the tails end well inside the image.
            fillRect(surface.get(), 0, 80, size, 1);

            gaussianBlur(surface.get(), sigma);

            // Across a full-width line the profile is the blur's own kernel.
            double total = 0;
            // Second moment about row 80. Divided by the total weight it is the variance, and its
            // square root is the deviation the blur really produced.
            double spread = 0;
            for (int y = 0; y < size; ++y) {
                const double weight = alphaAt(surface.get(), 80, y);
                total += weight;
                spread += weight * (y - 80) * (y - 80);
            }
            // A blur moves weight without adding any, so the column should still sum to the line's
            // 255. The tolerance of about 25 leaves room for rounding to bytes in the faint tails.
            EXPECT_NEAR(total, 255, 255 * 0.1) << sigma;
            EXPECT_NEAR(std::sqrt(spread / total), sigma, sigma * 0.1) << sigma;
            // Four deviations out a Gaussian has practically ended; for sigma 5 this looks at row
            // 100.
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
    // The edge lies between columns 49 and 50, so each centre is half a pixel, or 0.125 sigma,
    // from it. A Gaussian edge gives 55% and 45% of 255 there, about 140 and 115.
    EXPECT_NEAR(alphaAt(surface.get(), 49, 20), 140, 20);
    EXPECT_NEAR(alphaAt(surface.get(), 50, 20), 115, 20);
    // Starts above the largest byte so that the first column passes; from there alpha may stay
    // level or fall, but not rise.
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
    // First byte of pixel 5 in the top row, just right of the white columns 0 to 4. A blur of
    // sigma 3 would have spread white into it.
    EXPECT_EQ(cairo_image_surface_get_data(surface.get())[4 * 5], 0);

    Surface sharp = makeSurface(CAIRO_FORMAT_ARGB32, 10, 10);
    fillRect(sharp.get(), 0, 0, 5, 10);
    gaussianBlur(sharp.get(), 0.2);
    EXPECT_EQ(alphaAt(sharp.get(), 4, 5), 255);
    EXPECT_EQ(alphaAt(sharp.get(), 5, 5), 0);

    // An image without pixels must neither crash the blur nor leave the surface in an error state.
    Surface empty = makeSurface(CAIRO_FORMAT_ARGB32, 0, 0);
    gaussianBlur(empty.get(), 3);
    EXPECT_EQ(cairo_surface_status(empty.get()), CAIRO_STATUS_SUCCESS);
}
