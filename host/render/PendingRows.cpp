/*
 * Moves rows of pixels from one image to another of the same shape, each at most once. One flag a
 * row is the state all calls share: whichever call reaches a row first sets its flag and moves the
 * pixels, and later calls for that row leave it alone, so what was painted over it since stays.
 */
#include "host/render/PendingRows.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

PendingRows::PendingRows(cairo_surface_t* from, cairo_surface_t* to)
    : m_from(from), m_to(to), m_copied(std::size_t(std::max(cairo_image_surface_get_height(to), 0))) {
    cairo_surface_flush(from);
    cairo_surface_flush(to);
}

void PendingRows::copyRow(int y) {
    if (y < 0 || y >= int(m_copied.size()) || m_copied[std::size_t(y)])
        return;
    m_copied[std::size_t(y)] = true;
    const std::size_t stride = std::size_t(cairo_image_surface_get_stride(m_to));
    std::memcpy(cairo_image_surface_get_data(m_to) + std::size_t(y) * stride,
                cairo_image_surface_get_data(m_from) + std::size_t(y) * stride, stride);
}

const std::uint8_t* PendingRows::handOver(int y, int x, int width) {
    const int rowWidth = cairo_image_surface_get_width(m_to);
    // Comparing x with rowWidth - width, not x + width with rowWidth, keeps a huge x from
    // overflowing.
    if (y < 0 || y >= int(m_copied.size()) || m_copied[std::size_t(y)] || x < 0 || width < 0 ||
        x > rowWidth - width)
        return nullptr;
    m_copied[std::size_t(y)] = true;
    const std::size_t offset = std::size_t(y) * std::size_t(cairo_image_surface_get_stride(m_to));
    std::uint8_t* to = cairo_image_surface_get_data(m_to) + offset;
    const std::uint8_t* from = cairo_image_surface_get_data(m_from) + offset;
    std::memcpy(to, from, 4 * std::size_t(x));
    // In a row of 10 pixels, x = 3 and width = 4 copy bytes 0 to 11 and 28 to 39; pixels 3 to 6
    // are left to the caller.
    const std::size_t end = 4 * std::size_t(x + width);
    std::memcpy(to + end, from + end, 4 * std::size_t(rowWidth) - end);
    return from + 4 * std::size_t(x);
}

void PendingRows::copyRows(int first, int end) {
    for (int y = std::max(first, 0); y < std::min(end, int(m_copied.size())); ++y)
        copyRow(y);
    // The rows were written through the data pointer, so cairo has to be told that the pixels
    // changed.
    cairo_surface_mark_dirty(m_to);
}
