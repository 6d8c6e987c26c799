#include "host/render/SolidFill.h"

#include "host/render/Surface.h"
#include "host/render/WideVectors.h"
#include "tests/host/render/PixelNoise.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Fill {
    CGRect rect;
    double scale;
    CGRect clip;
};

// The fill drawn by us when `direct`, else by cairo, on the same pixels; whether we drew it.
bool filled(cairo_surface_t* target, const Fill& fill, const CGColor& color, bool direct) {
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, fill.scale, fill.scale);
    cairo_rectangle(cr, fill.clip.origin.x, fill.clip.origin.y, fill.clip.size.width, fill.clip.size.height);
    cairo_clip(cr);
    bool drawn = direct && fillWholePixels(cr, fill.rect, color);
    if (!direct) {
        cairo_rectangle(cr, fill.rect.origin.x, fill.rect.origin.y, fill.rect.size.width,
                        fill.rect.size.height);
        cairo_set_source_rgba(cr, color.red(), color.green(), color.blue(), color.alpha());
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target);
    return drawn;
}

bool sameBytes(cairo_surface_t* a, cairo_surface_t* b) {
    return std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       std::size_t(cairo_image_surface_get_stride(a)) * cairo_image_surface_get_height(a)) ==
           0;
}

} // namespace

// The overlay's dimming is filled by our own loop: every alpha and colour must give cairo's pixels, inside
// the clip and the rectangle and nowhere else, whatever lies below.
TEST(SolidFill, GivesCairosPixelsForEveryAlpha) {
    if (!useWideVectors())
        GTEST_SKIP() << "without AVX2 cairo fills it";
    // 57 pixels across: eight at a time and one alone.
    const Fill fill{CGRectMake(3, 2, 35, 20), 2, CGRectMake(1, 4, 30.5, 25)};
    const Surface below = premultipliedNoise(80, 60);
    auto copyOfBelow = [&] {
        Surface copy = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 80, 60));
        std::memcpy(cairo_image_surface_get_data(copy.get()), cairo_image_surface_get_data(below.get()),
                    std::size_t(cairo_image_surface_get_stride(below.get())) * 60);
        cairo_surface_mark_dirty(copy.get());
        return copy;
    };
    int differing = 0;
    for (int step = 1; step <= 1000; ++step) {
        const double alpha = step / 1000.0;
        const Ref<CGColor> color = CGColor::make(0.1 + 0.8 * alpha, 1 - alpha, 0.5, alpha);
        const Surface ours = copyOfBelow(), cairos = copyOfBelow();
        ASSERT_TRUE(filled(ours.get(), fill, *color, true)) << alpha;
        filled(cairos.get(), fill, *color, false);
        differing += !sameBytes(ours.get(), cairos.get());
    }
    EXPECT_EQ(differing, 0);
}

// Edges inside a pixel, a rounded clip or a turned space have coverage along them that cairo computes: they
// are left to it, untouched here.
TEST(SolidFill, LeavesWhatIsNotWholePixelsToCairo) {
    const Ref<CGColor> color = CGColor::make(0.2, 0.4, 0.6, 0.5);
    const Surface below = premultipliedNoise(64, 64);
    const Surface target = premultipliedNoise(64, 64);
    EXPECT_FALSE(
        filled(target.get(), {CGRectMake(1.25, 2, 20, 20), 2, CGRectMake(0, 0, 64, 64)}, *color, true));
    EXPECT_FALSE(
        filled(target.get(), {CGRectMake(1, 2, 20, 20), 1, CGRectMake(0.5, 0, 30, 30)}, *color, true));
    cairo_t* cr = cairo_create(target.get());
    cairo_rotate(cr, 0.3);
    EXPECT_FALSE(fillWholePixels(cr, CGRectMake(1, 2, 20, 20), *color));
    cairo_arc(cr, 30, 30, 20, 0, 6.3);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    EXPECT_FALSE(fillWholePixels(cr, CGRectMake(1, 2, 20, 20), *color));
    cairo_destroy(cr);
    EXPECT_TRUE(sameBytes(target.get(), below.get()));
}
