/*
 * Draws an image into bounds, either whole, at the rectangle its content mode gives, or cut into
 * nine parts by its cap insets. Slicing happens only in mode 0 with usable caps. Sizes and insets
 * are in points while the bitmap is in pixels, and the drawing helpers bridge the two with pattern
 * or context scales. A template image with a tint takes a detour: it is drawn into a group first,
 * and the group's alpha then masks the tint colour.
 */
#include "host/render/ImagePainter.h"

#include "host/render/ContentModeLayout.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// An offset and a length in points, measured from the start of the axis.
struct Slice {
    CGFloat from;
    CGFloat length;
};

// Three slices along one axis, the middle one taking what the caps leave of the total. Caps that do
// not fit are cut to the total.
std::array<Slice, 3> slices(CGFloat capStart, CGFloat capEnd, CGFloat total) {
    // Caps of 10 and 10 in a total of 100 give slices of 10, 80 and 10. In a total of 15 the start
    // cap keeps 10, the end cap gets 5 and the middle is empty.
    total = std::max(total, 0.0);
    const CGFloat start = std::min(capStart, total);
    const CGFloat end = std::min(capEnd, total - start);
    const CGFloat middle = total - start - end;
    return {Slice{0, start}, Slice{start, middle}, Slice{start + middle, end}};
}

// Draws the part `source` (in the image's points) of an image scaled by `scale` into `target`, stretched
// or repeated at its own size.
void paintPart(cairo_t* cr, cairo_surface_t* image, CGFloat scale, CGRect source, CGRect target, bool tile) {
    if (source.size.width <= 0 || source.size.height <= 0 || target.size.width <= 0 ||
        target.size.height <= 0)
        return;
    // Offsets and sizes in pixels are truncated, and the size is then held to at least one pixel
    // so that a very thin part still has something to draw.
    const int x = int(source.origin.x * scale), y = int(source.origin.y * scale);
    const int width = std::max(1, int(source.size.width * scale)),
              height = std::max(1, int(source.size.height * scale));
    // The part gets a surface of its own, so that repeating and filtering stay within it and never
    // pick up pixels from neighbouring parts.
    cairo_surface_t* part = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* copy = cairo_create(part);
    cairo_set_source_surface(copy, image, -x, -y);
    // Copies the pixels with their alpha as they are, without blending.
    cairo_set_operator(copy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(copy);
    cairo_destroy(copy);

    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t matrix;
    // Part pixels per target point: 20 pixels stretched over 40 points give 0.5. Tiling uses the
    // image's scale instead, so the part keeps its own size.
    const CGFloat sx = tile ? scale : width / target.size.width;
    const CGFloat sy = tile ? scale : height / target.size.height;
    cairo_matrix_init_scale(&matrix, sx, sy);
    // This translation applies before the scale, which puts the part's first pixel, and with it
    // the first tile, at the target's origin.
    cairo_matrix_translate(&matrix, -target.origin.x, -target.origin.y);
    cairo_pattern_set_matrix(pattern, &matrix);
    // Padding keeps a stretched part's borders from fading into transparency when filtered.
    cairo_pattern_set_extend(pattern, tile ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_save(cr);
    cairo_rectangle(cr, target.origin.x, target.origin.y, target.size.width, target.size.height);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
    // The pattern held a reference to the part, so both have to be released.
    cairo_surface_destroy(part);
}

void paintSliced(cairo_t* cr, cairo_surface_t* image, CGFloat scale, CGSize size, UIEdgeInsets caps,
                 CGRect bounds, bool tile) {
    // Source and target are cut with the same caps, so corners map one to one as long as the caps
    // fit both sizes. Where the bounds are too small, the corners are squeezed.
    const auto sourceColumns = slices(caps.left, caps.right, size.width);
    const auto sourceRows = slices(caps.top, caps.bottom, size.height);
    const auto targetColumns = slices(caps.left, caps.right, bounds.size.width);
    const auto targetRows = slices(caps.top, caps.bottom, bounds.size.height);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const CGRect source = CGRectMake(sourceColumns[column].from, sourceRows[row].from,
                                             sourceColumns[column].length, sourceRows[row].length);
            const CGRect target = CGRectMake(bounds.origin.x + targetColumns[column].from,
                                             bounds.origin.y + targetRows[row].from,
                                             targetColumns[column].length, targetRows[row].length);
            // Corners keep their size; edges and the centre tile or stretch.
            const bool corner = row != 1 && column != 1;
            paintPart(cr, image, scale, source, target, tile && !corner);
        }
    }
}

bool usableCaps(const UIEdgeInsets& caps) {
    // Zero caps mean there is nothing to slice, and the image is drawn whole.
    if (caps == UIEdgeInsetsZero)
        return false;
    for (CGFloat inset : {caps.top, caps.left, caps.bottom, caps.right}) {
        // Negative or non-finite insets would break the slice arithmetic, so such an image is
        // drawn whole too.
        if (!std::isfinite(inset) || inset < 0)
            return false;
    }
    return true;
}

void paintPlaced(cairo_t* cr, cairo_surface_t* image, CGSize pixels, CGRect rect) {
    if (rect.size.width <= 0 || rect.size.height <= 0)
        return;
    cairo_save(cr);
    // The clip bounds the paint below, which with padded edges would otherwise cover everything.
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    cairo_clip(cr);
    cairo_translate(cr, rect.origin.x, rect.origin.y);
    // Maps the bitmap's pixels onto the rectangle. The divisors are not zero, as paintImage turns
    // away empty bitmaps.
    cairo_scale(cr, rect.size.width / pixels.width, rect.size.height / pixels.height);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
    cairo_restore(cr);
}

} // namespace

void paintImage(cairo_t* cr, const UIImage& image, CGRect bounds, NSInteger contentMode,
                const CGColor* tint) {
    const CGImageRef bitmap = image.CGImage();
    if (!bitmap || !bitmap->surface() || bitmap->width() == 0 || bitmap->height() == 0)
        return;
    const CGSize size = image.size();
    const UIEdgeInsets caps = image.capInsets();
    const bool sliced = contentMode == 0 && usableCaps(caps);
    const CGRect extent = sliced ? bounds : imageRectForContentMode(contentMode, size, bounds);
    // Without a tint even a template image is drawn in its own colours.
    const bool templated = image.renderingMode() == UIImageRenderingModeAlwaysTemplate && tint;
    if (templated) {
        // The group is as large as the clip: a small image must not cost a screen-sized one.
        cairo_save(cr);
        cairo_rectangle(cr, extent.origin.x, extent.origin.y, extent.size.width, extent.size.height);
        cairo_clip(cr);
        cairo_push_group(cr);
    }
    // Draws into the group when there is one, straight onto the target otherwise.
    if (sliced)
        paintSliced(cr, bitmap->surface(), image.scale(), size, caps, bounds,
                    image.resizingMode() == UIImageResizingModeTile);
    else
        paintPlaced(cr, bitmap->surface(), CGSizeMake(bitmap->width(), bitmap->height()), extent);
    if (!templated)
        return;
    cairo_pattern_t* shape = cairo_pop_group(cr);
    cairo_set_source_rgba(cr, tint->red(), tint->green(), tint->blue(), tint->alpha());
    // Only the alpha of the drawn image counts here; its colours give way to the tint, whose own
    // alpha multiplies in.
    cairo_mask(cr, shape);
    cairo_pattern_destroy(shape);
    // Undoes the save made for the group and with it the clip to the extent.
    cairo_restore(cr);
}
