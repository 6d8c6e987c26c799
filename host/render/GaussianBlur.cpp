/*
 * Blurs image surfaces in place by running box blurs, each one along the rows and then down the
 * columns. A gaussian is turned into three box radii first; a plain box blur passes its single
 * radius down the same path. Both passes keep a running sum per channel, so the cost per pixel
 * does not grow with the radius, and both read from a copy because they overwrite the image as
 * they go. SSE2 and AVX2 variants do the same integer arithmetic as the scalar loops and hand over
 * to them for what is left of a row.
 */
#include "host/render/GaussianBlur.h"

#include "host/render/WideVectors.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef TRIVELA_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace {

// Radii of three boxes whose repeated blur matches a gaussian of sigma (W. Wells, "Efficient synthesis of
// gaussian filters by cascaded uniform filters").
std::array<int, 3> boxRadii(double sigma) {
    const int n = 3;
    // Windows must be odd to centre on a pixel, so an even width steps down by one. Sigma 2 gives
    // the root of 17, floored to 4, hence a lower window of 3 and an upper one of 5.
    int lower = int(std::floor(std::sqrt(12 * sigma * sigma / n + 1)));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // How many of the three boxes should take the lower window for their variances to add up to
    // sigma squared. For sigma 2 this is -24 / -16 = 1.5, rounded to 2, so the windows are 3, 3
    // and 5 and the radii 1, 1 and 2.
    const double ideal =
        (12 * sigma * sigma - n * lower * lower - 4 * n * lower - 3 * n) / (-4.0 * lower - 4);
    const int lowerCount = int(std::lround(ideal));
    std::array<int, 3> radii{};
    for (int i = 0; i < n; ++i)
        radii[i] = ((i < lowerCount ? lower : upper) - 1) / 2;
    return radii;
}

// A view of a surface's pixels, which the surface goes on owning. The stride counts bytes and may
// exceed width times channels; a channel is one byte.
struct Pixels {
    std::uint8_t* data;
    int width;
    int height;
    int stride;
    int channels;
};

// Divides a window's sum by its size through a fixed-point reciprocal, rounding to nearest. A window of
// one is no blur at all and is never divided by: its reciprocal would not fit in 32 bits.
struct Divider {
    explicit Divider(std::uint32_t window)
        : m_reciprocal(std::uint32_t(((std::uint64_t(1) << 32) + window - 1) / window)), m_half(window / 2) {}
    std::uint32_t reciprocal() const { return m_reciprocal; }
    std::uint32_t half() const { return m_half; }
    std::uint8_t operator()(std::uint32_t sum) const {
        // Adding half the window first makes the truncating shift round to nearest. For a window
        // of 3 the reciprocal is 1431655766, and a sum of 383 becomes 384 * 1431655766 >> 32 =
        // 128, the mean 127.67 rounded. The product needs 64 bits.
        return std::uint8_t(((sum + m_half) * std::uint64_t(m_reciprocal)) >> 32);
    }
#ifdef __SSE2__
    // The same for four sums at once.
    __m128i operator()(__m128i sums) const {
        const __m128i reciprocal = _mm_set1_epi32(int(m_reciprocal));
        const __m128i rounded = _mm_add_epi32(sums, _mm_set1_epi32(int(m_half)));
        // The multiplication takes only lanes 0 and 2 and yields 64-bit products, whose upper
        // halves are the quotients. They are shifted down into their own lanes.
        const __m128i even = _mm_srli_epi64(_mm_mul_epu32(rounded, reciprocal), 32);
        // Lanes 1 and 3 are moved down to be multiplied. Their quotients already lie in the upper
        // halves, where they belong, so the mask below only clears the lower ones.
        const __m128i odd = _mm_mul_epu32(_mm_srli_epi64(rounded, 32), reciprocal);
        return _mm_or_si128(even, _mm_and_si128(odd, _mm_set_epi32(-1, 0, -1, 0)));
    }
#endif

private:
    // 2^32 divided by the window, rounded up.
    std::uint32_t m_reciprocal;
    std::uint32_t m_half;
};

#ifdef __SSE2__
__m128i widenPixel(const std::uint8_t* pixel) {
    int bytes;
    // Copying through memcpy avoids any demand on the pixel's alignment.
    std::memcpy(&bytes, pixel, sizeof bytes);
    const __m128i zero = _mm_setzero_si128();
    // Interleaving with zeros twice turns four bytes into four 32-bit lanes.
    return _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(bytes), zero), zero);
}

void storePixel(__m128i channels, std::uint8_t* pixel) {
    // The packing saturates, but divided sums lie within 0 to 255 and pass unchanged.
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(channels, channels), channels);
    const int bytes = _mm_cvtsi128_si32(packed);
    std::memcpy(pixel, &bytes, sizeof bytes);
}
#endif

// A running sum along each row, over a copy of the row padded with its end pixels so that the window
// never needs a bounds check.
void blurRows(const Pixels& image, int radius, std::vector<std::uint8_t>& scratch) {
    const int channels = image.channels;
    // One more than the radius on each side, because the sums are moved on even after the last
    // pixel: that step reads padded pixel width + 2 radius + 1, the last one there is.
    const int padding = radius + 1;
    const Divider divide(2 * radius + 1);
    scratch.resize(std::size_t(image.width + 2 * padding) * channels);
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = image.data + std::ptrdiff_t(y) * image.stride;
        std::uint8_t* padded = scratch.data();
        // With radius 1 a row a b c becomes a a a b c c c, and the window of the first pixel holds
        // a, a and b.
        for (int i = 0; i < padding; ++i) {
            std::memcpy(padded + i * channels, row, channels);
            std::memcpy(padded + (padding + image.width + i) * channels, row + (image.width - 1) * channels,
                        channels);
        }
        std::memcpy(padded + padding * channels, row, std::size_t(image.width) * channels);
        // The window of pixel x covers padded pixels x + 1 to x + 2 radius + 1.
#ifdef __SSE2__
        if (channels == 4) {
            // All four channels are summed at once in 32-bit lanes, starting with the window of
            // pixel 0.
            __m128i sums = _mm_setzero_si128();
            for (int i = 1; i <= 2 * radius + 1; ++i)
                sums = _mm_add_epi32(sums, widenPixel(padded + 4 * i));
            for (int x = 0; x < image.width; ++x) {
                storePixel(divide(sums), row + 4 * x);
                // Slides the window one pixel to the right. Both pixels come from the padded copy,
                // as the row itself is already partly blurred.
                sums = _mm_sub_epi32(_mm_add_epi32(sums, widenPixel(padded + 4 * (x + 2 * radius + 2))),
                                     widenPixel(padded + 4 * (x + 1)));
            }
            continue;
        }
#endif
        // The scalar path serves A8, and ARGB32 where SSE2 is missing.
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

#ifdef TRIVELA_WIDE_VECTORS
// Eight sums divided as Divider divides them, with AVX2.
__attribute__((target("avx2"))) __m256i dividedWide(__m256i sums, __m256i reciprocal, __m256i half) {
    const __m256i rounded = _mm256_add_epi32(sums, half);
    const __m256i even = _mm256_srli_epi64(_mm256_mul_epu32(rounded, reciprocal), 32);
    const __m256i odd = _mm256_mul_epu32(_mm256_srli_epi64(rounded, 32), reciprocal);
    return _mm256_or_si256(even, _mm256_and_si256(odd, _mm256_set_epi32(-1, 0, -1, 0, -1, 0, -1, 0)));
}

// Sixteen bytes of a row of column sums at a time: each divided into the target, then moved one row down.
// Returns how many it did.
__attribute__((target("avx2"))) int blurColumnStepWide(std::uint32_t* sums, const std::uint8_t* entering,
                                                       const std::uint8_t* leaving, std::uint8_t* target,
                                                       int rowBytes, const Divider& divide) {
    // Needs a processor with AVX2, so blurColumns calls it only when useWideVectors() says yes.
    const __m256i reciprocal = _mm256_set1_epi32(int(divide.reciprocal()));
    const __m256i half = _mm256_set1_epi32(int(divide.half()));
    auto widened = [](const std::uint8_t* bytes) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes));
    };
    int i = 0;
    for (; i + 16 <= rowBytes; i += 16) {
        __m256i* at = reinterpret_cast<__m256i*>(sums + i);
        // Both halves are loaded before anything is stored, as the target needs the sums from
        // before the window moves.
        const __m256i low = _mm256_loadu_si256(at), high = _mm256_loadu_si256(at + 1);
        // Packing works per 128-bit half: the quarters come out as first, third, second, fourth.
        const __m256i words = _mm256_permute4x64_epi64(
            _mm256_packus_epi32(dividedWide(low, reciprocal, half), dividedWide(high, reciprocal, half)),
            0xd8);
        // Packing the words with themselves leaves each half's eight bytes twice; the permutation
        // puts quarters 0 and 2 side by side in the lower 128 bits.
        const __m256i bytes = _mm256_permute4x64_epi64(_mm256_packus_epi16(words, words), 0x08);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i), _mm256_castsi256_si128(bytes));
        _mm256_storeu_si256(
            at, _mm256_sub_epi32(_mm256_add_epi32(low, _mm256_cvtepu8_epi32(widened(entering + i))),
                                 _mm256_cvtepu8_epi32(widened(leaving + i))));
        _mm256_storeu_si256(
            at + 1, _mm256_sub_epi32(_mm256_add_epi32(high, _mm256_cvtepu8_epi32(widened(entering + i + 8))),
                                     _mm256_cvtepu8_epi32(widened(leaving + i + 8))));
    }
    // A multiple of 16, from which the caller's narrower loops carry on.
    return i;
}
#endif

// The same down the columns, a whole row of sums at a time so that memory is read in order.
void blurColumns(const Pixels& image, int radius, std::vector<std::uint8_t>& scratch) {
    // Every byte of a row has its own column sum, so channels need no separate handling here.
    const int rowBytes = image.width * image.channels;
    const Divider divide(2 * radius + 1);
    // The whole image is copied without stride padding, because rows already overwritten are still
    // needed unblurred when they leave the window.
    scratch.resize(std::size_t(rowBytes) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(scratch.data() + std::size_t(y) * rowBytes, image.data + std::ptrdiff_t(y) * image.stride,
                    rowBytes);
    auto row = [&](int y) {
        // Rows beyond the top or bottom repeat the nearest edge row, as the padding does in
        // blurRows.
        return scratch.data() + std::size_t(std::clamp(y, 0, image.height - 1)) * rowBytes;
    };
    std::vector<std::uint32_t> sums(rowBytes, 0);
#ifdef TRIVELA_WIDE_VECTORS
    const bool wide = useWideVectors();
#endif
    // Builds the window of row 0. With radius 2 in an image of at least three rows it adds rows 0,
    // 0, 0, 1 and 2.
    for (int y = -radius; y <= radius; ++y) {
        const std::uint8_t* source = row(y);
        for (int i = 0; i < rowBytes; ++i)
            sums[i] += source[i];
    }
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* target = image.data + std::ptrdiff_t(y) * image.stride;
        // At the top of each turn the sums hold the window of row y; these two rows move it on to
        // y + 1.
        const std::uint8_t* entering = row(y + radius + 1);
        const std::uint8_t* leaving = row(y - radius);
        // Shared by the loops below, each starting where the one before stopped: with all of them
        // in use, 28 bytes split into 16, 8 and 4.
        int i = 0;
#ifdef TRIVELA_WIDE_VECTORS
        if (wide)
            i = blurColumnStepWide(sums.data(), entering, leaving, target, rowBytes, divide);
#endif
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        for (; i + 8 <= rowBytes; i += 8) {
            __m128i* four = reinterpret_cast<__m128i*>(sums.data() + i);
            const __m128i low = _mm_loadu_si128(four), high = _mm_loadu_si128(four + 1);
            // Eight quotients are narrowed to 16 bits here and to bytes on the next line, again
            // without reaching the saturation limits.
            const __m128i divided = _mm_packs_epi32(divide(low), divide(high));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(target + i), _mm_packus_epi16(divided, divided));
            auto widen = [&](const std::uint8_t* bytes) {
                return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), zero);
            };
            const __m128i in = widen(entering + i), out = widen(leaving + i);
            _mm_storeu_si128(four, _mm_sub_epi32(_mm_add_epi32(low, _mm_unpacklo_epi16(in, zero)),
                                                 _mm_unpacklo_epi16(out, zero)));
            _mm_storeu_si128(four + 1, _mm_sub_epi32(_mm_add_epi32(high, _mm_unpackhi_epi16(in, zero)),
                                                     _mm_unpackhi_epi16(out, zero)));
        }
#endif
        for (; i < rowBytes; ++i) {
            target[i] = divide(sums[i]);
            sums[i] += entering[i];
            sums[i] -= leaving[i];
        }
    }
}

} // namespace

namespace {

// The image's pixels, or nothing for a surface that is not ARGB32 or A8 or has none.
std::optional<Pixels> blurrablePixels(cairo_surface_t* image) {
    if (cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE)
        return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_A8)
        return std::nullopt;
    // Drawing that cairo still holds back must reach the memory before it is read directly;
    // blurWithBoxes marks the surface dirty once it has written.
    cairo_surface_flush(image);
    const Pixels pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                        cairo_image_surface_get_height(image), cairo_image_surface_get_stride(image),
                        format == CAIRO_FORMAT_ARGB32 ? 4 : 1};
    if (!pixels.data || pixels.width == 0 || pixels.height == 0)
        return std::nullopt;
    return pixels;
}

void blurWithBoxes(cairo_surface_t* image, std::span<const int> radii) {
    const std::optional<Pixels> pixels = blurrablePixels(image);
    if (!pixels)
        return;
    // Shared by all passes, so that its memory is reused from one to the next.
    std::vector<std::uint8_t> scratch;
    for (int radius : radii) {
        // A window of one pixel changes nothing.
        if (radius <= 0)
            continue;
        blurRows(*pixels, radius, scratch);
        blurColumns(*pixels, radius, scratch);
    }
    cairo_surface_mark_dirty(image);
}

} // namespace

void gaussianBlur(cairo_surface_t* image, double sigma) {
    // boxRadii yields three zero radii for such a small sigma, so nothing would change.
    if (sigma < 0.5)
        return;
    const std::array<int, 3> radii = boxRadii(sigma);
    blurWithBoxes(image, radii);
}

void boxBlur(cairo_surface_t* image, int radius) {
    const int radii[] = {radius};
    blurWithBoxes(image, radii);
}
