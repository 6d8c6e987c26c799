#include "host/coregraphics/AreaDownscale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Pixel = std::array<double, 4>;

// One line of pixels, read at a stride, shrunk from `from` to `to` samples. Each target sample spans
// from / to source samples; the ones it covers in part count by the part covered.
void shrinkLine(const Pixel* in, std::size_t inStride, int from, Pixel* out, std::size_t outStride, int to) {
    const double span = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double start = i * span;
        const double end = std::min(double(from), start + span);
        Pixel sum{};
        for (int s = int(start); s < from && s < end; ++s) {
            double weight = std::min(end, s + 1.0) - std::max(start, double(s));
            for (int c = 0; c < 4; ++c)
                sum[c] += in[s * inStride][c] * weight;
        }
        for (int c = 0; c < 4; ++c)
            out[i * outStride][c] = sum[c] / (end - start);
    }
}

} // namespace

cairo_surface_t* areaDownscale(cairo_surface_t* source, int width, int height) {
    if (!source || cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(source);
    const int sourceWidth = cairo_image_surface_get_width(source);
    const int sourceHeight = cairo_image_surface_get_height(source);
    if (width < 1 || height < 1 || width > sourceWidth || height > sourceHeight ||
        (width == sourceWidth && height == sourceHeight))
        return nullptr;

    const int sourceStride = cairo_image_surface_get_stride(source);
    const unsigned char* sourceData = cairo_image_surface_get_data(source);
    std::vector<Pixel> pixels(std::size_t(sourceWidth) * sourceHeight);
    for (int y = 0; y < sourceHeight; ++y) {
        const unsigned char* row = sourceData + std::size_t(y) * sourceStride;
        for (int x = 0; x < sourceWidth; ++x)
            for (int c = 0; c < 4; ++c)
                pixels[std::size_t(y) * sourceWidth + x][c] = row[x * 4 + c];
    }

    // Rows first, then columns: each pass is linear in the pixels it reads.
    std::vector<Pixel> narrow(std::size_t(width) * sourceHeight);
    for (int y = 0; y < sourceHeight; ++y)
        shrinkLine(&pixels[std::size_t(y) * sourceWidth], 1, sourceWidth, &narrow[std::size_t(y) * width], 1,
                   width);
    std::vector<Pixel> shrunk(std::size_t(width) * height);
    for (int x = 0; x < width; ++x)
        shrinkLine(&narrow[x], width, sourceHeight, &shrunk[x], width, height);

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(result) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(result);
        return nullptr;
    }
    const int stride = cairo_image_surface_get_stride(result);
    unsigned char* data = cairo_image_surface_get_data(result);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Pixel& pixel = shrunk[std::size_t(y) * width + x];
            for (int c = 0; c < 4; ++c)
                data[std::size_t(y) * stride + x * 4 + c] =
                    static_cast<unsigned char>(std::clamp(std::lround(pixel[c]), 0L, 255L));
        }
    }
    cairo_surface_mark_dirty(result);
    return result;
}
