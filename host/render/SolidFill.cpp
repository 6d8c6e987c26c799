/*
 * Fills a whole-pixel rectangle with one premultiplied colour by OVER, writing straight into the
 * memory of a cairo image surface. RowByRowFill::of checks the conditions and cuts the rectangle
 * to what may be written; after that a row is blended by fillRow, given away by handOver or left
 * for fillRest. m_filled records the rows that are done, so rows can be asked for in whatever
 * order without a translucent colour being blended twice. Rows still waiting to be copied must
 * reach the surface before they are blended, since OVER reads what lies below.
 */
#include "host/render/SolidFill.h"

#include "host/render/PixelTarget.h"
#include "host/render/WideVectors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#ifdef TRIVELA_WIDE_VECTORS
#include <immintrin.h>
#endif

namespace {

// The colour as pixman's solid source holds it: cairo keeps each premultiplied component in 16 bits
// (rounded), and the source takes the upper 8. Blue, green, red, alpha, as the pixels lie in memory.
using PremultipliedColor = std::array<std::uint8_t, 4>;

PremultipliedColor premultiplied(const CGColor& color) {
    // For example 0.5 gives 32767.5 + 0.5 = 32768, and the upper 8 bits are 128; 1.0 gives 65535
    // and so 255.
    auto component = [](double value) {
        return std::uint8_t(std::uint16_t(std::clamp(value, 0.0, 1.0) * 65535.0 + 0.5) >> 8);
    };
    // Alpha is clamped before it multiplies the channels, so no channel ends up above the alpha,
    // as premultiplied pixels require.
    const double alpha = std::clamp(color.alpha(), 0.0, 1.0);
    return {component(std::clamp(color.blue(), 0.0, 1.0) * alpha),
            component(std::clamp(color.green(), 0.0, 1.0) * alpha),
            component(std::clamp(color.red(), 0.0, 1.0) * alpha), component(alpha)};
}

// The rectangle in device pixels, when its edges fall on them under a transformation without turning.
std::optional<DeviceRect> wholePixelsOf(cairo_t* cr, CGRect rect) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // A quarter turn is refused too, although its edges could still fall on whole pixels.
    if (matrix.xy != 0 || matrix.yx != 0)
        return std::nullopt;
    double x1 = rect.origin.x, y1 = rect.origin.y;
    double x2 = rect.origin.x + rect.size.width, y2 = rect.origin.y + rect.size.height;
    cairo_user_to_device(cr, &x1, &y1);
    cairo_user_to_device(cr, &x2, &y2);
    // The limit of 2^24 keeps the conversions to int below in range, and a NaN fails the
    // comparison, so it is refused as well.
    const double edges[] = {x1, y1, x2, y2};
    if (!std::all_of(std::begin(edges), std::end(edges),
                     [](double edge) { return std::abs(edge) < 1 << 24 && edge == std::floor(edge); }))
        return std::nullopt;
    // A negative scale swaps the corners: with y1 = 0 and y2 = -10 the top is -10 and the height
    // 10.
    const int left = int(std::min(x1, x2)), top = int(std::min(y1, y2));
    return DeviceRect{left, top, int(std::max(x1, x2)) - left, int(std::max(y1, y2)) - top};
}

// x * y / 255 rounded to nearest without a division, for factors from 0 to 255: 128 * 127 = 16256
// becomes t = 16384, then (16384 + 64) >> 8 = 64, where the exact quotient is 63.75.
int roundedProduct(int x, int y) {
    const int t = x * y + 0x80;
    return (t + (t >> 8)) >> 8;
}

#ifdef TRIVELA_WIDE_VECTORS
// Four pixels' channels in 16-bit lanes: the colour plus the pixels below times the colour alpha's complement
// (sums above 255 saturate when packed).
__attribute__((target("avx2"))) __m256i overBelowWide(__m256i below, __m256i colour, __m256i complement) {
    // The same rounding as roundedProduct: the high half of t * 0x0101 is (t + (t >> 8)) >> 8. The
    // largest t, 255 * 255 + 128 = 65153, still fits an unsigned 16-bit lane.
    const __m256i product = _mm256_adds_epu16(_mm256_mullo_epi16(below, complement), _mm256_set1_epi16(0x80));
    return _mm256_add_epi16(colour, _mm256_mulhi_epu16(product, _mm256_set1_epi16(0x0101)));
}

// Eight pixels at a time: d = s + d (255 - sa) / 255, each product rounded as pixman's OVER rounds it.
__attribute__((target("avx2"))) std::size_t fillRowWide(std::uint8_t* row, std::size_t pixels,
                                                        const PremultipliedColor& color) {
    // Going from alpha down to blue leaves blue in the lowest 16 bits, so the lanes have the order
    // of the unpacked bytes in memory.
    std::uint64_t pattern = 0;
    for (int c = 3; c >= 0; --c)
        pattern = pattern << 16 | color[std::size_t(c)];
    const __m256i source = _mm256_set1_epi64x(std::int64_t(pattern));
    const __m256i complement = _mm256_set1_epi16(std::int16_t(255 - color[3]));
    const __m256i zero = _mm256_setzero_si256();
    std::size_t x = 0;
    // Only whole groups of eight are done here; of 21 pixels it does 16 and returns 16, and the
    // caller fills the other 5.
    for (; x + 8 <= pixels; x += 8) {
        __m256i* at = reinterpret_cast<__m256i*>(row + 4 * x);
        // The load is unaligned because a fill may start at any column.
        const __m256i below = _mm256_loadu_si256(at);
        // Unpacking and packing both work within each 128-bit half, so the pixels keep their places.
        _mm256_storeu_si256(
            at, _mm256_packus_epi16(overBelowWide(_mm256_unpacklo_epi8(below, zero), source, complement),
                                    overBelowWide(_mm256_unpackhi_epi8(below, zero), source, complement)));
    }
    return x;
}
#endif

void fillPixelRow(std::uint8_t* row, std::size_t pixels, const PremultipliedColor& color) {
    std::size_t x = 0;
#ifdef TRIVELA_WIDE_VECTORS
    // Nothing here asks whether the processor has AVX2. Whoever gets this far must have had a yes
    // from useWideVectors, as RowByRowFill::of does.
    x = fillRowWide(row, pixels, color);
#endif
    const int complement = 255 - color[3];
    for (; x < pixels; ++x)
        for (std::size_t c = 0; c < 4; ++c) {
            // The limit of 255 matches the saturating pack of the wide loop, so a pixel's result
            // does not depend on which loop reached it.
            std::uint8_t& channel = row[4 * x + c];
            channel = std::uint8_t(std::min(255, color[c] + roundedProduct(channel, complement)));
        }
}

} // namespace

// The whole fill at once. When `of` refuses, nothing has been touched and the caller can still let
// cairo draw.
bool fillWholePixels(cairo_t* cr, CGRect rect, const CGColor& color) {
    std::optional<RowByRowFill> fill = RowByRowFill::of(cr, rect, color);
    if (fill)
        fill->fillRest();
    return bool(fill);
}

std::optional<RowByRowFill> RowByRowFill::of(cairo_t* cr, CGRect rect, const CGColor& color) {
    // Without AVX2 pixman's own loops are as quick.
    if (!useWideVectors() || color.isPattern() || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER)
        return std::nullopt;
    const std::optional<DeviceRect> pixels = wholePixelsOf(cr, rect);
    const std::optional<PixelTarget> target = pixels ? PixelTarget::of(cr) : std::nullopt;
    if (!target)
        return std::nullopt;
    cairo_surface_t* surface = target->surface;
    // The rectangle is cut by the clip in device pixels, then moved to the surface's own pixels
    // and cut by the image's size, which keeps the row writes inside its memory. An empty result
    // is still a fill, one with nothing to draw, so cairo is not asked to repeat it.
    const DeviceRect filled = target->inSurface(pixels->intersection(target->clip))
                                  .intersection({0, 0, cairo_image_surface_get_width(surface),
                                                 cairo_image_surface_get_height(surface)});
    return RowByRowFill(surface, filled, premultiplied(color));
}

void RowByRowFill::fillRow(int y) {
    // This comes before the test below, so a kept row is also copied when the fill does not cover
    // it.
    if (m_rows)
        m_rows->copyRow(y);
    // The range tests stand before m_filled is read, as they are what keeps its index valid.
    if (y < m_rect.y || y >= m_rect.y + m_rect.height || m_rect.isEmpty() ||
        m_filled[std::size_t(y - m_rect.y)])
        return;
    m_filled[std::size_t(y - m_rect.y)] = true;
    // Cairo wants its pending drawing flushed before the pixels are touched directly.
    cairo_surface_flush(m_surface);
    std::uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    fillPixelRow(data + std::ptrdiff_t(y) * stride + 4 * std::ptrdiff_t(m_rect.x), std::size_t(m_rect.width),
                 m_color);
}

std::optional<RowByRowFill::HandedRow> RowByRowFill::handOver(int y, int x, int width) {
    if (y < m_rect.y || y >= m_rect.y + m_rect.height || m_filled[std::size_t(y - m_rect.y)] ||
        x != m_rect.x || width != m_rect.width)
        return std::nullopt;
    // Marked as filled before the caller has written anything: from here on the caller owes the
    // pixels, and fillRow and fillRest pass over the row.
    m_filled[std::size_t(y - m_rect.y)] = true;
    cairo_surface_flush(m_surface);
    // Null when no kept pixels are given for the row; the surface's own pixels then lie below the
    // fill.
    const std::uint8_t* kept = m_rows ? m_rows->handOver(y, x, width) : nullptr;
    const std::uint8_t* own = cairo_image_surface_get_data(m_surface) +
                              std::ptrdiff_t(y) * cairo_image_surface_get_stride(m_surface) +
                              4 * std::ptrdiff_t(x);
    return HandedRow{kept ? kept : own, m_color};
}

void RowByRowFill::fillPixels(std::uint8_t* pixels, std::size_t count,
                              const std::array<std::uint8_t, 4>& color) {
    fillPixelRow(pixels, count, color);
}

void RowByRowFill::fillRest() {
    for (int y = m_rect.y; y < m_rect.y + m_rect.height; ++y)
        fillRow(y);
    // m_rows is cleared as the remaining rows are copied, so a later fillRow cannot copy kept
    // pixels over finished ones.
    if (m_rows)
        std::exchange(m_rows, nullptr)->copyAll();
    // One call covers all rows written behind cairo's back, including those handed over, so those
    // must be written by now.
    cairo_surface_mark_dirty(m_surface);
}
