#include "host/render/BilinearScale.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr int weightBits = 7;
constexpr int one = 1 << weightBits;

// The two neighbours that an output coordinate reads, and the weight of the second, in 16.16 fixed point
// as pixman computes them: the pixel centre scaled down (exact for a power of two), less half a pixel.
struct Taps {
    int first;
    int second;
    int weight;
};

Taps tapsFor(int at, int shift, int size) {
    const std::int64_t centre = (std::int64_t(at) << 16) + 0x8000;
    const std::int64_t sample = (centre >> shift) - 0x8000;
    const int first = int(sample >> 16);
    return {std::clamp(first, 0, size - 1), std::clamp(first + 1, 0, size - 1),
            int((sample >> (16 - weightBits)) & (one - 1))};
}

std::vector<Taps> tapsAlong(int from, int length, int shift, int size) {
    std::vector<Taps> taps(static_cast<std::size_t>(std::max(length, 0)));
    for (int i = 0; i < length; ++i)
        taps[std::size_t(i)] = tapsFor(from + i, shift, size);
    return taps;
}

// An image row spread along the output row by the horizontal weights, channel by channel: at most
// 255 × 128, which a signed 16-bit lane holds. Spreading first and mixing rows after gives the same sums
// as pixman's order, since nothing is rounded before the end.
void spreadRow(const std::uint8_t* row, const std::vector<Taps>& columns, std::int16_t* spread) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    auto channels = [&](int pixel) {
        int bytes;
        std::memcpy(&bytes, row + 4 * pixel, sizeof bytes);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
    };
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const Taps& taps = columns[x];
        const __m128i sum = _mm_add_epi16(
            _mm_mullo_epi16(channels(taps.first), _mm_set1_epi16(std::int16_t(one - taps.weight))),
            _mm_mullo_epi16(channels(taps.second), _mm_set1_epi16(std::int16_t(taps.weight))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(spread + 4 * x), sum);
    }
#else
    for (std::size_t x = 0; x < columns.size(); ++x) {
        const std::uint8_t* left = row + 4 * columns[x].first;
        const std::uint8_t* right = row + 4 * columns[x].second;
        const int weight = columns[x].weight;
        for (int c = 0; c < 4; ++c)
            spread[4 * x + c] = std::int16_t(left[c] * (one - weight) + right[c] * weight);
    }
#endif
}

// Two spread rows mixed by the vertical weight into output pixels. The products of both weights sum to
// 2^14, and pixman truncates, as here.
void mixRows(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
             std::uint8_t* out) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i weights = _mm_set1_epi32(int(std::uint32_t(weight) << 16 | std::uint32_t(one - weight)));
    auto mixed = [&](std::size_t at) {
        const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        const __m128i low =
            _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(upper, lower), weights), 2 * weightBits);
        const __m128i high =
            _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(upper, lower), weights), 2 * weightBits);
        return _mm_packs_epi32(low, high);
    };
    for (; i + 16 <= channels; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(mixed(i), mixed(i + 8)));
#endif
    for (; i < channels; ++i)
        out[i] = std::uint8_t((top[i] * (one - weight) + bottom[i] * weight) >> (2 * weightBits));
}

// Scaled pixels laid over the target's through a solid mask, as pixman's OVER rounds: the source and its
// alpha multiplied by the mask, then the target by the alpha's complement, each product rounded as
// (t + (t >> 8)) >> 8 with t = x y + 128, and the two added with saturation.
void blendOver(const std::uint8_t* source, std::uint8_t* target, std::size_t pixels, std::uint8_t alpha) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i mask = _mm_set1_epi16(alpha);
    const __m128i half = _mm_set1_epi16(0x80), spread = _mm_set1_epi16(0x0101), full = _mm_set1_epi16(0xff);
    auto multiply = [&](__m128i x, __m128i y) {
        return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(x, y), half), spread);
    };
    auto over = [&](__m128i s, __m128i d) {
        s = multiply(s, mask);
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
        return std::pair{s, multiply(d, _mm_xor_si128(a, full))};
    };
    for (; i + 4 <= pixels; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 4 * i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + 4 * i));
        const auto [sLow, dLow] = over(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const auto [sHigh, dHigh] = over(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 4 * i),
                         _mm_adds_epu8(_mm_packus_epi16(sLow, sHigh), _mm_packus_epi16(dLow, dHigh)));
    }
#endif
    auto product = [](int x, int y) {
        const int t = x * y + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    for (; i < pixels; ++i) {
        const std::uint8_t* s = source + 4 * i;
        std::uint8_t* d = target + 4 * i;
        const int complement = 255 - product(s[3], alpha);
        for (int c = 0; c < 4; ++c)
            d[c] = std::uint8_t(std::min(255, product(s[c], alpha) + product(d[c], complement)));
    }
}

// Other factors and formats, whose coordinates do not come out exact.
void scaleUpThroughCairo(cairo_surface_t* image, int factor, cairo_surface_t* target) {
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

} // namespace

ScaledBlend ScaledBlend::overWithOpacity(double opacity) {
    // cairo keeps a colour's alpha in 16 bits, and pixman's solid mask takes its upper 8.
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    return {true, std::uint8_t(std::uint16_t(clamped * 65535.0 + 0.5) >> 8)};
}

void scaleUpBilinear(cairo_surface_t* image, int factor, cairo_surface_t* target) {
    const DeviceRect whole{0, 0, cairo_image_surface_get_width(target),
                           cairo_image_surface_get_height(target)};
    if (!scaleUpBilinearOnto(image, factor, target, whole, whole, {}))
        scaleUpThroughCairo(image, std::max(factor, 1), target);
}

bool scaleUpBilinearOnto(cairo_surface_t* image, int factor, cairo_surface_t* target, const DeviceRect& area,
                         const DeviceRect& part, ScaledBlend blend) {
    if (factor < 1 || !std::has_single_bit(unsigned(factor)) || factor > 256 ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const DeviceRect drawn = part.intersection(area).intersection(
        {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)});
    if (width == 0 || height == 0 || drawn.isEmpty())
        return true;
    cairo_surface_flush(image);
    cairo_surface_flush(target);
    const int shift = std::countr_zero(unsigned(factor));
    const std::vector<Taps> columns = tapsAlong(drawn.x - area.x, drawn.width, shift, width);
    const std::uint8_t* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::uint8_t* out = cairo_image_surface_get_data(target) + 4 * std::ptrdiff_t(drawn.x);
    const int targetStride = cairo_image_surface_get_stride(target);
    // The two image rows that the output row at hand mixes, spread; consecutive output rows share them.
    const std::size_t channels = 4 * columns.size();
    std::vector<std::int16_t> spread[2] = {std::vector<std::int16_t>(channels),
                                           std::vector<std::int16_t>(channels)};
    int spreadRows[2] = {-1, -1};
    auto spreadOf = [&](int row, int slot) {
        if (spreadRows[slot] != row) {
            if (spreadRows[1 - slot] == row) {
                std::swap(spread[0], spread[1]);
                std::swap(spreadRows[0], spreadRows[1]);
            } else {
                spreadRow(pixels + std::ptrdiff_t(row) * stride, columns, spread[slot].data());
                spreadRows[slot] = row;
            }
        }
        return spread[slot].data();
    };
    std::vector<std::uint8_t> mixed(blend.over ? channels : 0);
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const Taps rows = tapsFor(y - area.y, shift, height);
        const std::int16_t* top = spreadOf(rows.first, 0);
        const std::int16_t* bottom = spreadOf(rows.second, 1);
        std::uint8_t* row = out + std::ptrdiff_t(y) * targetStride;
        if (!blend.over) {
            mixRows(top, bottom, rows.weight, channels, row);
            continue;
        }
        mixRows(top, bottom, rows.weight, channels, mixed.data());
        blendOver(mixed.data(), row, columns.size(), blend.alpha);
    }
    cairo_surface_mark_dirty(target);
    return true;
}
