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

void PendingRows::copyRows(int first, int end) {
    for (int y = std::max(first, 0); y < std::min(end, int(m_copied.size())); ++y)
        copyRow(y);
    cairo_surface_mark_dirty(m_to);
}
