#include "host/render/BilinearScale.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

#ifdef __SSE2__
// Eight channels (two pixels) of two spread rows mixed by the vertical weight, in 16-bit lanes. The products
// of both weights sum to 2^14, and pixman truncates, as here.
__m128i mixedChannels(const std::int16_t* top, const std::int16_t* bottom, __m128i weights) {
    const __m128i upper = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top));
    const __m128i lower = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom));
    const __m128i low =
        _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(upper, lower), weights), 2 * weightBits);
    const __m128i high =
        _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(upper, lower), weights), 2 * weightBits);
    return _mm_packs_epi32(low, high);
}

__m128i weightsOf(int weight) {
    return _mm_set1_epi32(int(std::uint32_t(weight) << 16 | std::uint32_t(one - weight)));
}

// x y / 255 rounded as pixman rounds it, in 16-bit lanes.
__m128i multiplied(__m128i x, __m128i y) {
    return _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(x, y), _mm_set1_epi16(0x80)),
                           _mm_set1_epi16(0x0101));
}

// Two source pixels laid over two target pixels through the mask, in 16-bit lanes (sums above 255 are
// saturated when packed).
__m128i overChannels(__m128i source, __m128i target, __m128i mask) {
    const __m128i masked = multiplied(source, mask);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(masked, 0xff), 0xff);
    return _mm_add_epi16(masked, multiplied(target, _mm_xor_si128(alpha, _mm_set1_epi16(0xff))));
}
#endif

int mixedChannel(const std::int16_t* top, const std::int16_t* bottom, std::size_t i, int weight) {
    return (top[i] * (one - weight) + bottom[i] * weight) >> (2 * weightBits);
}

// Two spread rows mixed by the vertical weight into output pixels.
void mixRows(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
             std::uint8_t* out) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i weights = weightsOf(weight);
    for (; i + 16 <= channels; i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(mixedChannels(top + i, bottom + i, weights),
                                          mixedChannels(top + i + 8, bottom + i + 8, weights)));
#endif
    for (; i < channels; ++i)
        out[i] = std::uint8_t(mixedChannel(top, bottom, i, weight));
}

// The same pixels laid over the output's through a solid mask of `alpha`, as pixman's OVER rounds: the
// source and its alpha multiplied by the mask, the target by the alpha's complement, each product rounded
// as (t + (t >> 8)) >> 8 with t = x y + 128, and the two added with saturation.
void mixRowsOver(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
                 std::uint8_t alpha, std::uint8_t* out) {
    std::size_t i = 0;
#ifdef __SSE2__
    const __m128i weights = weightsOf(weight);
    const __m128i mask = _mm_set1_epi16(alpha);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= channels; i += 16) {
        const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        const __m128i low =
            overChannels(mixedChannels(top + i, bottom + i, weights), _mm_unpacklo_epi8(below, zero), mask);
        const __m128i high = overChannels(mixedChannels(top + i + 8, bottom + i + 8, weights),
                                          _mm_unpackhi_epi8(below, zero), mask);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
    }
#endif
    auto product = [](int x, int y) {
        const int t = x * y + 0x80;
        return (t + (t >> 8)) >> 8;
    };
    for (; i < channels; i += 4) {
        const int complement = 255 - product(mixedChannel(top, bottom, i + 3, weight), alpha);
        for (std::size_t c = i; c < i + 4; ++c)
            out[c] = std::uint8_t(std::min(255, product(mixedChannel(top, bottom, c, weight), alpha) +
                                                    product(out[c], complement)));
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
    for (int y = drawn.y; y < drawn.y + drawn.height; ++y) {
        const Taps rows = tapsFor(y - area.y, shift, height);
        const std::int16_t* top = spreadOf(rows.first, 0);
        const std::int16_t* bottom = spreadOf(rows.second, 1);
        std::uint8_t* row = out + std::ptrdiff_t(y) * targetStride;
        if (blend.over)
            mixRowsOver(top, bottom, rows.weight, channels, blend.alpha, row);
        else
            mixRows(top, bottom, rows.weight, channels, row);
    }
    cairo_surface_mark_dirty(target);
    return true;
}
