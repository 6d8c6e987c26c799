/*
 * Allocates zeroed frame memory aligned for huge pages and wraps it in a cairo surface that frees
 * it when destroyed. Each failure on the way falls back to a surface whose memory cairo allocates
 * itself, so callers deal with one kind of result.
 */
#include "host/render/FrameSurface.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;
// Only the address of this key matters: cairo uses it to tell user data entries apart.
const cairo_user_data_key_t ownedMemory{};

} // namespace

Surface frameSurface(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (width <= 0 || height <= 0 || stride <= 0)
        return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::size_t bytes = std::size_t(stride) * std::size_t(height);
    // Rounded up to whole huge pages, as aligned_alloc wants a multiple of the alignment: 12.6 MB
    // takes seven pages of 2 MB.
    const std::size_t size = (bytes + hugePage - 1) / hugePage * hugePage;
    void* memory = std::aligned_alloc(hugePage, size);
    if (!memory)
        return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Only advice: without it the pages are ordinary ones.
    madvise(memory, size, MADV_HUGEPAGE);
    // The first write comes after the advice, as pages are handed out when first touched.
    std::memset(memory, 0, bytes);
    Surface surface = adoptSurface(cairo_image_surface_create_for_data(
        static_cast<unsigned char*>(memory), CAIRO_FORMAT_ARGB32, width, height, stride));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(surface.get(), &ownedMemory, memory, std::free) != CAIRO_STATUS_SUCCESS) {
        // The surface goes before the memory it points into. std::free was not attached if we get
        // here, so the memory is freed by hand.
        surface.reset();
        std::free(memory);
        return adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    }
    return surface;
}
