#include "host/coregraphics/AreaDownscale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Pixel = std::array<double, 4>;

struct Share {
    int target;
    double weight; // the part of the target that this source sample covers
};

// Along one axis of `from` samples shrunk to `to`: for each source sample, the targets it falls into and
// with what weight. Each target spans from / to samples, so one source sample falls into one or two.
std::vector<std::vector<Share>> shares(int from, int to) {
    const double span = double(from) / to;
    std::vector<std::vector<Share>> result(from);
    for (int target = 0; target < to; ++target) {
        const double start = target * span;
        const double end = start + span;
        for (int s = int(start); s < from && s < end; ++s)
            result[s].push_back({target, (std::min(end, s + 1.0) - std::max(start, double(s))) / span});
    }
    return result;
}

} // namespace

// One source row at a time: shrunk across, then added into the target rows it falls into. The memory
// taken is that of the target, whatever the source's size.
cairo_surface_t* areaDownscale(cairo_surface_t* source, int width, int height) {
    if (!source || cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(source);
    const int sourceWidth = cairo_image_surface_get_width(source);
    const int sourceHeight = cairo_image_surface_get_height(source);
    if (width < 1 || height < 1 || width > sourceWidth || height > sourceHeight ||
        (width == sourceWidth && height == sourceHeight))
        return nullptr;

    const auto across = shares(sourceWidth, width);
    const auto down = shares(sourceHeight, height);
    const int sourceStride = cairo_image_surface_get_stride(source);
    const unsigned char* sourceData = cairo_image_surface_get_data(source);
    std::vector<Pixel> shrunk(std::size_t(width) * height, Pixel{});
    std::vector<Pixel> line(width);
    for (int y = 0; y < sourceHeight; ++y) {
        std::fill(line.begin(), line.end(), Pixel{});
        const unsigned char* row = sourceData + std::size_t(y) * sourceStride;
        for (int x = 0; x < sourceWidth; ++x)
            for (const Share& share : across[x])
                for (int c = 0; c < 4; ++c)
                    line[share.target][c] += row[x * 4 + c] * share.weight;
        for (const Share& share : down[y])
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 4; ++c)
                    shrunk[std::size_t(share.target) * width + x][c] += line[x][c] * share.weight;
    }

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(result) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(result);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(result);
    unsigned char* data = cairo_image_surface_get_data(result);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                data[std::size_t(y) * stride + x * 4 + c] = static_cast<unsigned char>(
                    std::clamp(std::lround(shrunk[std::size_t(y) * width + x][c]), 0L, 255L));
    cairo_surface_mark_dirty(result);
    return result;
}
