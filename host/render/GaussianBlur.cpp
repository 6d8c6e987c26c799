#include "host/render/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Radii of three boxes whose repeated blur matches a gaussian of sigma (W. Wells, "Efficient synthesis of
// gaussian filters by cascaded uniform filters").
std::array<int, 3> boxRadii(double sigma) {
    const int n = 3;
    int lower = int(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    const double ideal =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int lowerCount = int(std::lround(ideal));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

struct Pixels {
    std::uint8_t* data;
    int width;
    int height;
    int stride;
    int channels;
};

// Divides a window's sum by its size through a fixed-point reciprocal, rounding to nearest.
struct Divider {
    explicit Divider(std::uint32_t window)
        : m_reciprocal(((std::uint64_t(1) << 32) + window - 1) / window), m_half(window / 2) {}
    std::uint8_t operator()(std::uint32_t sum) const {
        return std::uint8_t(((sum + m_half) * m_reciprocal) >> 32);
    }

private:
    std::uint64_t m_reciprocal;
    std::uint32_t m_half;
};

// A running sum along each row, over a copy of the row padded with its end pixels so that the window
// never needs a bounds check.
void blurRows(const Pixels& image, int radius, std::vector<std::uint8_t>& scratch) {
    const int channels = image.channels;
    const int padding = radius + 1;
    const Divider divide(2 * radius + 1);
    scratch.resize(std::size_t(image.width + 2 * padding) * channels);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.data + std::ptrdiff_t(y) * image.stride;
        std::uint8_t* padded = scratch.data();
        for (int i = 0; i < padding; ++i) {
            std::memcpy(padded + i * channels, row, channels);
            std::memcpy(padded + (padding + image.width + i) * channels, row + (image.width - 1) * channels,
                        channels);
        }
        std::memcpy(padded + padding * channels, row, std::size_t(image.width) * channels);
        // The window of pixel x covers padded pixels x + 1 to x + 2 radius + 1.
        std::uint32_t sums[4] = {0, 0, 0, 0};
        for (int i = 1; i <= 2 * radius + 1; ++i)
            for (int c = 0; c < channels; ++c)
                sums[c] += padded[i * channels + c];
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* entering = padded + (x + 2 * radius + 2) * channels;
            const std::uint8_t* leaving = padded + (x + 1) * channels;
            for (int c = 0; c < channels; ++c) {
                row[x * channels + c] = divide(sums[c]);
                sums[c] += entering[c];
                sums[c] -= leaving[c];
            }
        }
    }
}

// The same down the columns, a whole row of sums at a time so that memory is read in order.
void blurColumns(const Pixels& image, int radius, std::vector<std::uint8_t>& scratch) {
    const int rowBytes = image.width * image.channels;
    const Divider divide(2 * radius + 1);
    scratch.resize(std::size_t(rowBytes) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(scratch.data() + std::size_t(y) * rowBytes, image.data + std::ptrdiff_t(y) * image.stride,
                    rowBytes);
    auto row = [&](int y) {
        return scratch.data() + std::size_t(std::clamp(y, 0, image.height - 1)) * rowBytes;
    };
    std::vector<std::uint32_t> sums(rowBytes, 0);
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* source = row(y);
        for (int i = 0; i < rowBytes; ++i)
            sums[i] += source[i];
    }
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* target = image.data + std::ptrdiff_t(y) * image.stride;
        const std::uint8_t* entering = row(y + radius + 1);
        const std::uint8_t* leaving = row(y - radius);
        for (int i = 0; i < rowBytes; ++i) {
            target[i] = divide(sums[i]);
            sums[i] += entering[i];
            sums[i] -= leaving[i];
        }
    }
}

} // namespace

void gaussianBlur(cairo_surface_t* image, double sigma) {
    if (sigma < 0.5 || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_A8)
        return;
    cairo_surface_flush(image);
    const Pixels pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                        cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image),
                        format == CAIRO_FORMAT_ARGB32 ? 4 : 1};
    if (!pixels.data || pixels.width == 0 || pixels.height == 0)
        return;
    std::vector<std::uint8_t> scratch;
    for (int radius : boxRadii(sigma)) {
        blurRows(pixels, radius, scratch);
        blurColumns(pixels, radius, scratch);
    }
    cairo_surface_mark_dirty(image);
}
