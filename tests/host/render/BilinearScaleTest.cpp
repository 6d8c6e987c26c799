#include "host/render/BilinearScale.h"

#include "host/render/Surface.h"
#include "host/render/WideVectors.h"
#include "tests/host/render/PixelNoise.h"
#include "tests/support/TestNames.h"

#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct ScaleCase {
    std::string name;
    int width;
    int height;
    int factor;
    int targetWidth;
    int targetHeight;
};

// What cairo draws for the same scale: a bilinear source, padded, copied over the whole target.
Surface scaledByCairo(cairo_surface_t* image, const ScaleCase& scale) {
    Surface target =
        adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scale.targetWidth, scale.targetHeight));
    cairo_t* cr = cairo_create(target.get());
    cairo_scale(cr, scale.factor, scale.factor);
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target.get());
    return target;
}

int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    int differing = 0;
    const int width = cairo_image_surface_get_width(a), height = cairo_image_surface_get_height(a);
    for (int y = 0; y < height; ++y) {
        const unsigned char* rowA = cairo_image_surface_get_data(a) + y * cairo_image_surface_get_stride(a);
        const unsigned char* rowB = cairo_image_surface_get_data(b) + y * cairo_image_surface_get_stride(b);
        for (int x = 0; x < width; ++x)
            differing += std::memcmp(rowA + 4 * x, rowB + 4 * x, 4) != 0;
    }
    return differing;
}

class BilinearScale : public testing::TestWithParam<ScaleCase> {};

} // namespace

// The backdrops' rasters must be the pixels cairo's own bilinear scale gives, to the last bit: frames and
// pictures are compared byte for byte. Edges (padded), cut targets and every factor the blur uses; with the
// widest vectors the processor has and with SSE2 alone.
TEST_P(BilinearScale, GivesCairosOwnPixels) {
    const ScaleCase& scale = GetParam();
    const Surface image = premultipliedNoise(scale.width, scale.height);
    const Surface expected = scaledByCairo(image.get(), scale);
    for (bool wide : {true, false}) {
        allowWideVectors(wide);
        Surface target = adoptSurface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, scale.targetWidth, scale.targetHeight));

        scaleUpBilinear(image.get(), scale.factor, target.get());

        EXPECT_EQ(differingPixels(target.get(), expected.get()), 0) << (wide ? "widest vectors" : "SSE2");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BilinearScale,
    testing::Values(ScaleCase{"one pixel by 8", 1, 1, 8, 8, 8}, ScaleCase{"row by 2", 7, 1, 2, 14, 2},
                    ScaleCase{"by 2", 13, 9, 2, 26, 18}, ScaleCase{"by 4 cut short", 21, 17, 4, 81, 66},
                    ScaleCase{"by 8", 24, 32, 8, 192, 256}, ScaleCase{"by 8 cut short", 31, 23, 8, 245, 180},
                    ScaleCase{"same size", 9, 5, 1, 9, 5}, ScaleCase{"by 3, through cairo", 5, 4, 3, 15, 12}),
    NamedCase());

namespace {

struct OntoCase {
    std::string name;
    DeviceRect area; // where the scaled image lies in the target
    DeviceRect part; // the pixels drawn
    double opacity;  // 1: copied in place of the target's pixels
    friend void PrintTo(const OntoCase& onto, std::ostream* out) { *out << onto.name; }
};

// What cairo gives for the same drawing: the image scaled into a raster of its own, then painted at the
// area through a clip of the part, copied or with the opacity.
Surface drawnByCairo(cairo_surface_t* image, int width, int height, const OntoCase& onto) {
    const ScaleCase scale{"",
                          cairo_image_surface_get_width(image),
                          cairo_image_surface_get_height(image),
                          8,
                          onto.area.width,
                          onto.area.height};
    const Surface raster = scaledByCairo(image, scale);
    Surface target = premultipliedNoise(width, height);
    cairo_t* cr = cairo_create(target.get());
    cairo_rectangle(cr, onto.part.x, onto.part.y, onto.part.width, onto.part.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, raster.get(), onto.area.x, onto.area.y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    if (onto.opacity < 1) {
        cairo_paint_with_alpha(cr, onto.opacity);
    } else {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(target.get());
    return target;
}

Surface drawnOnto(cairo_surface_t* image, int width, int height, const OntoCase& onto) {
    Surface target = premultipliedNoise(width, height);
    const ScaledBlend blend = onto.opacity < 1 ? ScaledBlend::overWithOpacity(onto.opacity) : ScaledBlend{};
    EXPECT_TRUE(scaleUpBilinearOnto(image, 8, target.get(), onto.area, onto.part, blend));
    return target;
}

class BilinearScaleOnto : public testing::TestWithParam<OntoCase> {};

} // namespace

// A translucent backdrop is scaled up and laid over the screen in one pass: the pixels must be those of the
// raster painted through cairo, inside the part and nowhere else, over a target of every kind of pixel.
TEST_P(BilinearScaleOnto, GivesThePixelsOfTheRasterPaintedByCairo) {
    const OntoCase& onto = GetParam();
    const Surface image = premultipliedNoise(19, 14);
    const Surface expected = drawnByCairo(image.get(), 160, 120, onto);
    for (bool wide : {true, false}) {
        allowWideVectors(wide);
        const Surface drawn = drawnOnto(image.get(), 160, 120, onto);
        EXPECT_EQ(differingPixels(drawn.get(), expected.get()), 0) << (wide ? "widest vectors" : "SSE2");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BilinearScaleOnto,
    testing::Values(OntoCase{"copied whole", {0, 0, 152, 112}, {0, 0, 152, 112}, 1},
                    OntoCase{"copied, a part at an offset", {5, 3, 152, 112}, {20, 17, 61, 40}, 1},
                    OntoCase{"over at a half", {5, 3, 152, 112}, {5, 3, 152, 112}, 0.5},
                    OntoCase{"over at a tenth, a part", {0, 0, 150, 110}, {33, 1, 117, 91}, 0.1},
                    OntoCase{"over nearly opaque", {2, 2, 152, 112}, {2, 2, 150, 110}, 0.998},
                    OntoCase{"part beyond the target", {20, 20, 152, 112}, {20, 20, 152, 112}, 0.7}),
    NamedCase());

// The mask alpha for every opacity the animations pass through: cairo's rounding of the opacity to a mask,
// not merely the blend, must come out the same.
TEST(BilinearScaleOntoOpacity, EveryOpacityGivesCairosPixels) {
    const Surface image = premultipliedNoise(3, 2);
    int differing = 0;
    for (int step = 0; step <= 2000; ++step) {
        const OntoCase onto{"", {0, 0, 24, 16}, {0, 0, 24, 16}, step / 2000.0 * 0.999999};
        differing += differingPixels(drawnOnto(image.get(), 24, 16, onto).get(),
                                     drawnByCairo(image.get(), 24, 16, onto).get());
    }
    EXPECT_EQ(differing, 0);
}
