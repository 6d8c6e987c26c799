/*
 * Converts between cairo's floating-point user space and rectangles of whole device pixels. Bounds
 * are rounded outwards, so a pixel touched only in part still counts, and coordinates are limited
 * before they become integers.
 */
#include "host/render/DeviceRect.h"

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any surface, yet small enough that sizes stay within int.
constexpr double reach = 1 << 24;

int pixel(double coordinate, double (*round)(double)) {
    // Converting NaN to int is undefined, and std::clamp would let it through.
    if (std::isnan(coordinate))
        return 0;
    return int(round(std::clamp(coordinate, -reach, reach)));
}

DeviceRect spanning(double x1, double y1, double x2, double y2) {
    // A span from 1.2 to 3.5 becomes left 1 and width 3, covering pixels 1 to 3.
    const int left = pixel(x1, std::floor), top = pixel(y1, std::floor);
    return {left, top, pixel(x2, std::ceil) - left, pixel(y2, std::ceil) - top};
}

} // namespace

DeviceRect DeviceRect::intersection(const DeviceRect& other) const {
    const int left = std::max(x, other.x), top = std::max(y, other.y);
    const int right = std::min(x + width, other.x + other.width);
    const int bottom = std::min(y + height, other.y + other.height);
    // Rectangles that only touch count as disjoint and give the default empty rectangle.
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

DeviceRect DeviceRect::covering(cairo_t* cr, double x, double y, double width, double height) {
    // All four corners are transformed, since under a rotation any of them may be the outermost.
    double xs[4] = {x, x + width, x, x + width};
    double ys[4] = {y, y, y + height, y + height};
    for (int i = 0; i < 4; ++i)
        cairo_user_to_device(cr, &xs[i], &ys[i]);
    return spanning(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4),
                    *std::max_element(xs, xs + 4), *std::max_element(ys, ys + 4));
}

DeviceRect DeviceRect::ofClip(cairo_t* cr) {
    cairo_save(cr);
    // Clip extents come back in user space, which the identity matrix makes the same as device
    // space.
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    cairo_restore(cr);
    return spanning(x1, y1, x2, y2);
}

double deviceScale(cairo_t* cr) {
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // The root of the determinant's size is the mean scale: factors 2 and 8 give 4, and rotation
    // or mirroring changes nothing.
    return std::sqrt(std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx));
}
