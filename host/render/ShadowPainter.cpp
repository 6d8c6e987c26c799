/*
 * Paints a shape's shadow by drawing the shape into an alpha mask, blurring that and filling it
 * with the shadow's colour, limited to the area that the clip can show.
 */
#include "host/render/ShadowPainter.h"

#include "host/render/DeviceRect.h"
#include "host/render/GaussianBlur.h"

#include <cmath>

void paintShadow(cairo_t* cr, const ShadowStyle& style, CGRect shapeBounds,
                 const std::function<void(cairo_t*)>& drawShape) {
    if (!style.isVisible())
        return;
    // Sigma is half the radius, in device pixels: a radius of 8 at scale 2 gives 8.
    const double sigma = std::max(style.radius, 0.0) / 2 * deviceScale(cr);
    cairo_save(cr);
    // Moved before the area and the matrix are read, so both include the offset.
    cairo_translate(cr, style.offset.width, style.offset.height);
    const DeviceRect area = DeviceRect::covering(cr, shapeBounds.origin.x, shapeBounds.origin.y,
                                                 shapeBounds.size.width, shapeBounds.size.height)
                                .inset(int(std::ceil(3 * sigma)) + 1)
                                .intersection(DeviceRect::ofClip(cr).inset(int(std::ceil(3 * sigma))));
    if (area.isEmpty()) {
        cairo_restore(cr);
        return;
    }
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, area.width, area.height);
    cairo_t* shape = cairo_create(mask);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    // Points go through the caller's matrix to device pixels first, then by -area to the mask's
    // own origin.
    cairo_translate(shape, -area.x, -area.y);
    cairo_transform(shape, &matrix);
    drawShape(shape);
    cairo_destroy(shape);
    gaussianBlur(mask, sigma);

    const CGColorRef& color = style.color;
    // The mask is already in device pixels, so the caller's matrix must not apply to it again.
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, color->red(), color->green(), color->blue(), color->alpha() * style.opacity);
    cairo_mask_surface(cr, mask, area.x, area.y);
    cairo_surface_destroy(mask);
    cairo_restore(cr);
}
