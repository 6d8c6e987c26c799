/*
 * Changes an image's saturation in place, row by row: pairs of pixels go through SSE2 where it is
 * available, and what is left goes through the scalar code. Both paths have to give the same
 * bytes, or a pixel's colour would depend on its column, so a change to the arithmetic of one
 * belongs in the other too.
 */
#include "host/render/Saturation.h"

#include <algorithm>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// An opaque (200, 100, 50) has a grey of 117.65; factor 1.8 moves it to 265.88, 85.88 and -4.12,
// which are stored as 255, 86 and 0.
std::uint32_t saturatedPixel(std::uint32_t pixel, double factor) {
    const double alpha = pixel >> 24;
    const double r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    const double grey = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    auto channel = [&](double c) {
        // Clamping to alpha keeps the pixel valid as premultiplied. It comes before the rounding,
        // and as alpha is whole, adding 0.5 and cutting off cannot pass it.
        return std::uint32_t(std::clamp(grey + (c - grey) * factor, 0.0, alpha) + 0.5);
    };
    return (pixel & 0xff000000u) | channel(r) << 16 | channel(g) << 8 | channel(b);
}

#ifdef __SSE2__
// Two pixels at once, each lane doing the very operations of saturatedPixel in the same order (no fused
// multiply-add), so the bytes are the same.
void saturateTwo(std::uint32_t* pixels, double factor) {
    // The pixels sit in the two low lanes, the ones that the conversion to double reads.
    const __m128i both = _mm_set_epi32(0, 0, int(pixels[1]), int(pixels[0]));
    const __m128i byte = _mm_set1_epi32(0xff);
    auto component = [&](int shift) {
        return _mm_cvtepi32_pd(_mm_and_si128(_mm_srli_epi32(both, shift), byte));
    };
    const __m128d alpha = component(24), r = component(16), g = component(8), b = component(0);
    const __m128i alphaBits = _mm_and_si128(both, _mm_set1_epi32(int(0xff000000u)));
    const __m128d grey =
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(_mm_set1_pd(0.2126), r), _mm_mul_pd(_mm_set1_pd(0.7152), g)),
                   _mm_mul_pd(_mm_set1_pd(0.0722), b));
    const __m128d spread = _mm_set1_pd(factor);
    auto channel = [&](__m128d c) {
        const __m128d moved = _mm_add_pd(grey, _mm_mul_pd(_mm_sub_pd(c, grey), spread));
        const __m128d kept = _mm_min_pd(_mm_max_pd(moved, _mm_setzero_pd()), alpha);
        // Cuts off the fraction as the scalar cast does; a rounding conversion would give other
        // bytes.
        return _mm_cvttpd_epi32(_mm_add_pd(kept, _mm_set1_pd(0.5)));
    };
    const __m128i result = _mm_or_si128(_mm_or_si128(alphaBits, _mm_slli_epi32(channel(r), 16)),
                                        _mm_or_si128(_mm_slli_epi32(channel(g), 8), channel(b)));
    pixels[0] = std::uint32_t(_mm_cvtsi128_si32(result));
    // Four bytes to the right brings the second pixel into the lowest lane.
    pixels[1] = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(result, 4)));
}
#endif

} // namespace

void saturate(cairo_surface_t* image, double factor) {
    // Factor 1 would give every channel back unchanged, and other formats are left as they are.
    if (factor == 1 || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32)
        return;
    cairo_surface_flush(image);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        int x = 0;
#ifdef __SSE2__
        for (; x + 2 <= width; x += 2)
            saturateTwo(row + x, factor);
#endif
        // Goes on from where the pairs stopped: in a row of 5 pixels, only the last. Without SSE2
        // it does the whole row.
        for (; x < width; ++x)
            row[x] = saturatedPixel(row[x], factor);
    }
    cairo_surface_mark_dirty(image);
}
