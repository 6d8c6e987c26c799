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
    uint8_t* data;
    int width;
    int height;
    int stride;
    int channels;
};

// A running sum along each row; the row is copied first so that the window reads the unblurred values.
void blurRows(const Pixels& image, int radius, std::vector<uint8_t>& scratch) {
    const int channels = image.channels;
    const int rowBytes = image.width * channels;
    const uint32_t window = 2 * radius + 1;
    scratch.resize(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        uint8_t* row = image.data + std::ptrdiff_t(y) * image.stride;
        std::memcpy(scratch.data(), row, rowBytes);
        for (int c = 0; c < channels; ++c) {
            auto at = [&](int x) {
                return uint32_t(scratch[std::clamp(x, 0, image.width - 1) * channels + c]);
            };
            uint32_t sum = 0;
            for (int x = -radius; x <= radius; ++x)
                sum += at(x);
            for (int x = 0; x < image.width; ++x) {
                row[x * channels + c] = uint8_t((sum + window / 2) / window);
                sum += at(x + radius + 1);
                sum -= at(x - radius);
            }
        }
    }
}

// The same down the columns, a whole row of sums at a time so that memory is read in order.
void blurColumns(const Pixels& image, int radius, std::vector<uint8_t>& scratch) {
    const int rowBytes = image.width * image.channels;
    const uint32_t window = 2 * radius + 1;
    scratch.resize(std::size_t(rowBytes) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(scratch.data() + std::size_t(y) * rowBytes, image.data + std::ptrdiff_t(y) * image.stride,
                    rowBytes);
    auto row = [&](int y) {
        return scratch.data() + std::size_t(std::clamp(y, 0, image.height - 1)) * rowBytes;
    };
    std::vector<uint32_t> sums(rowBytes, 0);
    for (int y = -radius; y <= radius; ++y) {
        const uint8_t* source = row(y);
        for (int i = 0; i < rowBytes; ++i)
            sums[i] += source[i];
    }
    for (int y = 0; y < image.height; ++y) {
        uint8_t* target = image.data + std::ptrdiff_t(y) * image.stride;
        const uint8_t* entering = row(y + radius + 1);
        const uint8_t* leaving = row(y - radius);
        for (int i = 0; i < rowBytes; ++i) {
            target[i] = uint8_t((sums[i] + window / 2) / window);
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
    std::vector<uint8_t> scratch;
    for (int radius : boxRadii(sigma)) {
        blurRows(pixels, radius, scratch);
        blurColumns(pixels, radius, scratch);
    }
    cairo_surface_mark_dirty(image);
}
