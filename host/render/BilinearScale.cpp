#include "host/render/BilinearScale.h"

#include "host/render/SolidFill.h"
#include "host/render/WideVectors.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef TRIVELA_WIDE_VECTORS
#include <immintrin.h>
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

// The output columns' taps, and each column's weight four times over, one for each channel.
struct Columns {
    std::vector<Taps> taps;
    std::vector<std::int16_t> weights;
    bool inRuns; // four or more consecutive columns read the same two pixels (a scale by 4 or more)
};

Columns columnsAlong(int from, int length, int shift, int size) {
    Columns columns{std::vector<Taps>(static_cast<std::size_t>(std::max(length, 0))), {}, shift >= 2};
    columns.weights.reserve(4 * columns.taps.size());
    for (std::size_t i = 0; i < columns.taps.size(); ++i) {
        columns.taps[i] = tapsFor(from + int(i), shift, size);
        columns.weights.insert(columns.weights.end(), 4, std::int16_t(columns.taps[i].weight));
    }
    return columns;
}

#ifdef TRIVELA_WIDE_VECTORS
// Columns from `x` on, four at a time while the four read the same two pixels (the taps only grow, so the
// first and the last of them tell), with AVX2; returns the first column it left.
__attribute__((target("avx2"))) std::size_t spreadRunsWide(const std::uint8_t* row, const Columns& columns,
                                                           std::size_t x, std::int16_t* spread) {
    auto channels = [&](int pixel) {
        int bytes;
        std::memcpy(&bytes, row + 4 * pixel, sizeof bytes);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), _mm_setzero_si128());
    };
    const std::size_t count = columns.taps.size();
    for (; x + 4 <= count; x += 4) {
        const Taps& first = columns.taps[x];
        const Taps& last = columns.taps[x + 3];
        if (first.first != last.first || first.second != last.second)
            break;
        const __m128i left = channels(first.first);
        const __m128i right = channels(first.second);
        const __m256i base = _mm256_broadcastq_epi64(_mm_slli_epi16(left, weightBits));
        const __m256i difference = _mm256_broadcastq_epi64(_mm_sub_epi16(right, left));
        const __m256i weights =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.weights.data() + 4 * x));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(spread + 4 * x),
                            _mm256_add_epi16(base, _mm256_mullo_epi16(difference, weights)));
    }
    return x;
}
#endif

// An image row spread along the output row by the horizontal weights, channel by channel: at most
// 255 × 128, which a signed 16-bit lane holds. Spreading first and mixing rows after gives the same sums
// as pixman's order, since nothing is rounded before the end. The sum is taken as 128 p0 + (p1 - p0) w,
// the same integer, so that the columns between two image pixels (eight of them at an eightfold scale) share
// what depends on the pixels alone.
void spreadRow(const std::uint8_t* row, const Columns& columns, std::int16_t* spread) {
    const std::size_t count = columns.taps.size();
    std::size_t x = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    auto channels = [&](int pixel) {
        int bytes;
        std::memcpy(&bytes, row + 4 * pixel, sizeof bytes);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero);
    };
    // 128 p0 and p1 - p0 of the pair at hand, in both halves.
    __m128i base = zero, difference = zero;
    int first = -1, second = -1;
    auto take = [&](const Taps& taps) {
        if (taps.first == first && taps.second == second)
            return;
        first = taps.first;
        second = taps.second;
        const __m128i left = channels(first);
        const __m128i right = channels(second);
        base = _mm_unpacklo_epi64(_mm_slli_epi16(left, weightBits), _mm_slli_epi16(left, weightBits));
        difference = _mm_unpacklo_epi64(_mm_sub_epi16(right, left), _mm_sub_epi16(right, left));
    };
    auto spreadAt = [&](std::size_t at) {
        const __m128i weights =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns.weights.data() + 4 * at));
        return _mm_add_epi16(base, _mm_mullo_epi16(difference, weights));
    };
#ifdef TRIVELA_WIDE_VECTORS
    const bool runs = columns.inRuns && useWideVectors();
#endif
    for (; x + 2 <= count; x += 2) {
#ifdef TRIVELA_WIDE_VECTORS
        if (runs) {
            const std::size_t next = spreadRunsWide(row, columns, x, spread);
            if (next != x) {
                x = next - 2;
                continue;
            }
        }
#endif
        const Taps& left = columns.taps[x];
        const Taps& right = columns.taps[x + 1];
        take(left);
        if (right.first == first && right.second == second) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(spread + 4 * x), spreadAt(x));
            continue;
        }
        _mm_storel_epi64(reinterpret_cast<__m128i*>(spread + 4 * x), spreadAt(x));
        take(right);
        // The upper half holds the second column's sums: only its four lanes are kept.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(spread + 4 * x + 4),
                         _mm_unpackhi_epi64(spreadAt(x), spreadAt(x)));
    }
#endif
    for (; x < count; ++x) {
        const std::uint8_t* left = row + 4 * columns.taps[x].first;
        const std::uint8_t* right = row + 4 * columns.taps[x].second;
        const int weight = columns.taps[x].weight;
        for (int c = 0; c < 4; ++c)
            spread[4 * x + c] = std::int16_t(left[c] * (one - weight) + right[c] * weight);
    }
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

#ifdef TRIVELA_WIDE_VECTORS
// The same mixing and blending sixteen channels at a time, where the processor has AVX2: the window's blur
// at scale 2 is three million pixels a frame.

// Sixteen channels in order (each 128-bit half mixes its own eight).
__attribute__((target("avx2"))) __m256i mixedChannelsWide(const std::int16_t* top, const std::int16_t* bottom,
                                                          __m256i weights) {
    const __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top));
    const __m256i lower = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom));
    const __m256i low =
        _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpacklo_epi16(upper, lower), weights), 2 * weightBits);
    const __m256i high =
        _mm256_srli_epi32(_mm256_madd_epi16(_mm256_unpackhi_epi16(upper, lower), weights), 2 * weightBits);
    return _mm256_packs_epi32(low, high);
}

__attribute__((target("avx2"))) __m256i multipliedWide(__m256i x, __m256i y) {
    return _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(0x80)),
                              _mm256_set1_epi16(0x0101));
}

__attribute__((target("avx2"))) __m256i overChannelsWide(__m256i source, __m256i target, __m256i mask) {
    const __m256i masked = multipliedWide(source, mask);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(masked, 0xff), 0xff);
    return _mm256_add_epi16(masked, multipliedWide(target, _mm256_xor_si256(alpha, _mm256_set1_epi16(0xff))));
}

// Two sets of sixteen 16-bit channels packed into 32 bytes in order: packing works per 128-bit half, so the
// quarters come out as first, third, second, fourth.
__attribute__((target("avx2"))) void storeChannelsWide(__m256i first, __m256i second, std::uint8_t* out) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), 0xd8));
}

// Sixteen bytes of the target, each in a 16-bit lane.
__attribute__((target("avx2"))) __m256i channelsBelowWide(const std::uint8_t* target) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(target)));
}

// Both return how many channels they did; the rest is left to the narrower loops.
__attribute__((target("avx2"))) std::size_t mixRowsWide(const std::int16_t* top, const std::int16_t* bottom,
                                                        int weight, std::size_t channels, std::uint8_t* out) {
    const __m256i weights = _mm256_set1_epi32(int(std::uint32_t(weight) << 16 | std::uint32_t(one - weight)));
    std::size_t i = 0;
    for (; i + 32 <= channels; i += 32)
        storeChannelsWide(mixedChannelsWide(top + i, bottom + i, weights),
                          mixedChannelsWide(top + i + 16, bottom + i + 16, weights), out + i);
    return i;
}

__attribute__((target("avx2"))) std::size_t mixRowsOverWide(const std::int16_t* top,
                                                            const std::int16_t* bottom, int weight,
                                                            std::size_t channels, std::uint8_t alpha,
                                                            std::uint8_t* out) {
    const __m256i weights = _mm256_set1_epi32(int(std::uint32_t(weight) << 16 | std::uint32_t(one - weight)));
    const __m256i mask = _mm256_set1_epi16(alpha);
    std::size_t i = 0;
    for (; i + 32 <= channels; i += 32)
        storeChannelsWide(overChannelsWide(mixedChannelsWide(top + i, bottom + i, weights),
                                           channelsBelowWide(out + i), mask),
                          overChannelsWide(mixedChannelsWide(top + i + 16, bottom + i + 16, weights),
                                           channelsBelowWide(out + i + 16), mask),
                          out + i);
    return i;
}

// Sixteen bytes below, each in a 16-bit lane, filled with the colour: c + d (255 - ca) / 255, saturated.
__attribute__((target("avx2"))) __m256i filledBelowWide(const std::uint8_t* below, __m256i colour,
                                                        __m256i complement) {
    return _mm256_min_epu16(_mm256_add_epi16(colour, multipliedWide(channelsBelowWide(below), complement)),
                            _mm256_set1_epi16(255));
}

// The same over pixels that are first filled with a solid colour, in registers (d = c + d (255 - ca) / 255,
// saturated, as the fill rounds it), read from `below` (kept pixels, or the output's own): the dimming, the
// kept home screen and the blur meet in one pass.
__attribute__((target("avx2"))) std::size_t
mixRowsOverFilledWide(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
                      std::uint8_t alpha, const std::uint8_t* below, const std::array<std::uint8_t, 4>& color,
                      std::uint8_t* out) {
    const __m256i weights = _mm256_set1_epi32(int(std::uint32_t(weight) << 16 | std::uint32_t(one - weight)));
    const __m256i mask = _mm256_set1_epi16(alpha);
    std::uint64_t pattern = 0;
    for (int c = 3; c >= 0; --c)
        pattern = pattern << 16 | color[std::size_t(c)];
    const __m256i colour = _mm256_set1_epi64x(std::int64_t(pattern));
    const __m256i complement = _mm256_set1_epi16(std::int16_t(255 - color[3]));
    std::size_t i = 0;
    for (; i + 32 <= channels; i += 32)
        storeChannelsWide(overChannelsWide(mixedChannelsWide(top + i, bottom + i, weights),
                                           filledBelowWide(below + i, colour, complement), mask),
                          overChannelsWide(mixedChannelsWide(top + i + 16, bottom + i + 16, weights),
                                           filledBelowWide(below + i + 16, colour, complement), mask),
                          out + i);
    return i;
}
#endif

// Two spread rows mixed by the vertical weight into output pixels.
void mixRows(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
             std::uint8_t* out) {
    std::size_t i = 0;
#ifdef TRIVELA_WIDE_VECTORS
    if (useWideVectors())
        i = mixRowsWide(top, bottom, weight, channels, out);
#endif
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
#ifdef TRIVELA_WIDE_VECTORS
    if (useWideVectors())
        i = mixRowsOverWide(top, bottom, weight, channels, alpha, out);
#endif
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

// mixRowsOver over pixels still to be filled (a row handed over by a RowByRowFill).
void mixRowsOverFilled(const std::int16_t* top, const std::int16_t* bottom, int weight, std::size_t channels,
                       std::uint8_t alpha, const RowByRowFill::HandedRow& row, std::uint8_t* out) {
    std::size_t i = 0;
#ifdef TRIVELA_WIDE_VECTORS
    if (useWideVectors())
        i = mixRowsOverFilledWide(top, bottom, weight, channels, alpha, row.below, row.color, out);
#endif
    if (i == channels)
        return;
    if (row.below != out)
        std::memcpy(out + i, row.below + i, channels - i);
    RowByRowFill::fillPixels(out + i, (channels - i) / 4, row.color);
    mixRowsOver(top + i, bottom + i, weight, channels - i, alpha, out + i);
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
                         const DeviceRect& part, ScaledBlend blend, RowByRowFill* under) {
    if (factor < 1 || !std::has_single_bit(unsigned(factor)) || factor > 256 ||
        cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32)
        return false;
    const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
    const DeviceRect drawn = part.intersection(area).intersection(
        {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)});
    if (width == 0 || height == 0 || drawn.isEmpty())
        return true;
    if (under && under->surface() != target) {
        under->fillRest();
        under = nullptr;
    }
    cairo_surface_flush(image);
    cairo_surface_flush(target);
    const int shift = std::countr_zero(unsigned(factor));
    const Columns columns = columnsAlong(drawn.x - area.x, drawn.width, shift, width);
    const std::uint8_t* pixels = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::uint8_t* out = cairo_image_surface_get_data(target) + 4 * std::ptrdiff_t(drawn.x);
    const int targetStride = cairo_image_surface_get_stride(target);
    // The two image rows that the output row at hand mixes, spread; consecutive output rows share them.
    const std::size_t channels = 4 * columns.taps.size();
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
        const std::optional<RowByRowFill::HandedRow> handed =
            under ? under->handOver(y, drawn.x, drawn.width) : std::nullopt;
        if (handed && blend.over) {
            mixRowsOverFilled(top, bottom, rows.weight, channels, blend.alpha, *handed, row);
            continue;
        }
        if (under && !handed)
            under->fillRow(y);
        if (blend.over)
            mixRowsOver(top, bottom, rows.weight, channels, blend.alpha, row);
        else
            mixRows(top, bottom, rows.weight, channels, row);
    }
    cairo_surface_mark_dirty(target);
    return true;
}
