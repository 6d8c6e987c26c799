/*
 * Finds free gaps in the shared memory and wraps drawn frames as cairo surfaces without copying.
 * The list of lent surfaces is the only record of what is occupied: nextPart prunes and sorts it,
 * then walks the gaps between its entries, and lend appends to it. A part is not reserved until
 * lend succeeds, so two nextPart calls in a row can name the same bytes.
 */
#include "sim/supervisor/LentFrames.h"

#include <algorithm>

namespace {

const cairo_user_data_key_t memoryKey{};

std::size_t offsetOf(SharedFrame& memory, cairo_surface_t* surface) {
    return std::size_t(cairo_image_surface_get_data(surface) - memory.writableData());
}

std::size_t endOf(SharedFrame& memory, cairo_surface_t* surface) {
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(surface)) *
                              std::size_t(cairo_image_surface_get_height(surface));
    const std::size_t end = offsetOf(memory, surface) + bytes;
    // Rounds up to the next boundary: a frame at offset 0 with stride 400 and height 10 ends at
    // 4000, so the next part may start at 4032.
    return (end + LentFrames::alignment - 1) / LentFrames::alignment * LentFrames::alignment;
}

} // namespace

LentFrames::Part LentFrames::nextPart(std::size_t expected) {
    // A count of 1 means only this list still refers to the surface, so its bytes are free again.
    std::erase_if(m_lent,
                  [](const Surface& frame) { return cairo_surface_get_reference_count(frame.get()) == 1; });
    std::sort(m_lent.begin(), m_lent.end(), [&](const Surface& a, const Surface& b) {
        return cairo_image_surface_get_data(a.get()) < cairo_image_surface_get_data(b.get());
    });
    Part largest;
    std::size_t from = 0;
    auto consider = [&](std::size_t to) {
        const Part gap{from, to > from ? to - from : 0};
        // Strictly greater, so the lowest of several equal gaps wins. With `expected` 0 no gap
        // ends the search early and the largest is returned.
        if (gap.room > largest.room)
            largest = gap;
        return expected > 0 && gap.room >= expected;
    };
    for (const Surface& frame : m_lent) {
        if (consider(offsetOf(*m_memory, frame.get())))
            return {from, offsetOf(*m_memory, frame.get()) - from};
        from = std::max(from, endOf(*m_memory, frame.get()));
    }
    if (consider(SharedFrame::capacity))
        return {from, SharedFrame::capacity - from};
    return largest;
}

Surface LentFrames::lend(Part part, int width, int height, int stride) {
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    // The offset is checked before it is subtracted from the capacity, since the unsigned
    // difference would otherwise wrap to a huge room.
    if (width <= 0 || height <= 0 || stride != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) ||
        bytes > part.room || part.offset > SharedFrame::capacity ||
        part.room > SharedFrame::capacity - part.offset)
        return adoptSurface(nullptr);
    // A holder may draw on its frame (the composite does): the process does not read it.
    Surface frame = adoptSurface(cairo_image_surface_create_for_data(
        m_memory->writableData() + part.offset, CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(frame.get()) != CAIRO_STATUS_SUCCESS)
        return adoptSurface(nullptr);
    // The surface only borrows the pixels, so it carries its own share of the memory, released
    // when cairo destroys the surface.
    auto* keeper = new std::shared_ptr<SharedFrame>(m_memory);
    if (cairo_surface_set_user_data(frame.get(), &memoryKey, keeper, [](void* kept) {
            delete static_cast<std::shared_ptr<SharedFrame>*>(kept);
        }) != CAIRO_STATUS_SUCCESS) {
        delete keeper;
        return adoptSurface(nullptr);
    }
    m_lent.push_back(adoptSurface(cairo_surface_reference(frame.get())));
    return frame;
}
