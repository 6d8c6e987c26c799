/*
 * Sets the paint of a cairo context from a colour, flat unless the colour carries a pattern image
 * with a surface.
 */
#include "host/render/ColorSource.h"

void setColorSource(cairo_t* cr, const CGColor& color) {
    const Ref<CGImage>& image = color.patternImage();
    if (!image || !image->surface()) {
        cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
        return;
    }
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image->surface());
    cairo_matrix_t matrix;
    const double scale = color.patternScale() > 0 ? color.patternScale() : 1;
    // A pattern matrix leads from user space to image pixels, so at scale 2 one user unit spans
    // two pixels.
    cairo_matrix_init_scale(&matrix, scale, scale);
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_set_source(cr, pattern);
    // The context keeps its own reference to the pattern.
    cairo_pattern_destroy(pattern);
}
