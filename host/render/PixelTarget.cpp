/*
 * Decides whether a context's pixels may be written directly, by asking cairo for the current
 * group's surface, its device offset and the clip, and answers with whole numbers or with nothing.
 */
#include "host/render/PixelTarget.h"

#include <algorithm>
#include <cmath>
#include <iterator>

std::optional<PixelTarget> PixelTarget::of(cairo_t* cr) {
    cairo_surface_t* surface = cairo_get_group_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return std::nullopt;
    double offsetX = 0, offsetY = 0;
    cairo_surface_get_device_offset(surface, &offsetX, &offsetY);
    cairo_save(cr);
    // Under the identity matrix the clip is reported in device pixels instead of the caller's
    // units; the restore brings the caller's matrix back.
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    std::optional<PixelTarget> target;
    if (clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1) {
        const cairo_rectangle_t& r = clip->rectangles[0];
        const double edges[] = {r.x, r.y, r.width, r.height, offsetX, offsetY};
        // The bound keeps the casts to int and later sums with the offsets in range, and NaN fails
        // it too.
        if (std::all_of(std::begin(edges), std::end(edges),
                        [](double edge) { return std::abs(edge) < 1 << 24 && edge == std::floor(edge); }))
            target = PixelTarget{
                surface, {int(r.x), int(r.y), int(r.width), int(r.height)}, int(offsetX), int(offsetY)};
    }
    cairo_rectangle_list_destroy(clip);
    return target;
}
