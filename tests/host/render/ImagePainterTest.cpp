/*
 * Checks where the parts of an image land when a UIImageView is rendered: with cap insets
 * stretched or tiled, with insets that cannot be used, and under different content modes. Each
 * test draws the small picture from framedImage through drawIn, then asks colourAt for single
 * pixels. The picture's red frame and its green and blue halves show which source region reached a
 * pixel.
 */
#include "host/render/Renderer.h"
#include "host/uikit/UIImageView.h"
#include "tests/host/render/PixelProbe.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// A 10 x 10 picture at scale 1: a red frame 3 pixels wide around a centre whose left half is green and
// right half blue.
Ref<UIImage> framedImage() {
    // Across rows 3 to 6 the columns are red 0 to 2, green 3 and 4, blue 5 and 6, red 7 to 9; the
    // positions tested below follow from this.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 3, 3, 2, 4);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 5, 3, 2, 4);
    cairo_fill(cr);
    cairo_destroy(cr);
    Ref<UIImage> image = UIImage::imageWithCGImage(CGImage::fromSurface(surface));
    cairo_surface_destroy(surface);
    return image;
}

// At scale 1 a point is a pixel, so the size given here is the size of the returned surface and
// test coordinates can be read as points.
Surface drawIn(Ref<UIImage> image, CGSize size, NSInteger contentMode = UIViewContentModeScaleToFill) {
    Ref<UIImageView> view = alloc<UIImageView>();
    view->initWithFrame(CGRect{CGPointZero, size});
    view->setImage(std::move(image));
    view->setContentMode(contentMode);
    return Renderer(1).renderView(view.get());
}

enum Colour { Red, Green, Blue, Clear };

// The limits leave room for slight blending by scaling, but a clearly mixed pixel, such as half
// red and half blue, is reported as a failure. The Clear returned after that merely lets the test
// go on.
Colour colourAt(cairo_surface_t* surface, int x, int y) {
    const Pixel p = pixelAt(surface, x, y);
    if (p.alpha < 128)
        return Clear;
    if (p.red > 200 && p.green < 60 && p.blue < 60)
        return Red;
    if (p.green > 200 && p.red < 60 && p.blue < 60)
        return Green;
    if (p.blue > 200 && p.red < 60 && p.green < 60)
        return Blue;
    ADD_FAILURE() << "mixed colour " << p << " at " << x << ", " << y;
    return Clear;
}

} // namespace

TEST(ImagePainter, CapInsetsKeepTheCornersAndStretchOrTileTheMiddle) {
    const UIEdgeInsets caps = UIEdgeInsetsMake(3, 3, 3, 3);
    // With caps of 3 the middle grows from 4 x 4 to 34 x 14, so green covers columns 3 to 19 and
    // blue 20 to 36. Scaled as a whole, the frame would be 12 pixels wide and column 10 would be
    // red; that pixel tells the two apart.
    Surface stretched = drawIn(framedImage()->resizableImageWithCapInsetsResizingMode(caps, 1), {40, 20});
    EXPECT_EQ(colourAt(stretched.get(), 1, 1), Red);
    EXPECT_EQ(colourAt(stretched.get(), 38, 18), Red);
    EXPECT_EQ(colourAt(stretched.get(), 1, 10), Red) << "the left edge spans the height";
    EXPECT_EQ(colourAt(stretched.get(), 20, 1), Red) << "the top edge spans the width";
    EXPECT_EQ(colourAt(stretched.get(), 10, 10), Green);
    EXPECT_EQ(colourAt(stretched.get(), 29, 10), Blue);

    // Tiled, the 4-pixel middle repeats: green, green, blue, blue.
    Surface tiled = drawIn(framedImage()->resizableImageWithCapInsetsResizingMode(caps, 0), {40, 20});
    EXPECT_EQ(colourAt(tiled.get(), 1, 1), Red);
    EXPECT_EQ(colourAt(tiled.get(), 38, 10), Red);
    // The pattern starts right after the left cap, at column 3, and repeats every 4 pixels, so two
    // full tiles are checked.
    const Colour expected[] = {Green, Green, Blue, Blue, Green, Green, Blue, Blue};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(colourAt(tiled.get(), 3 + i, 10), expected[i]) << i;
}

TEST(ImagePainter, UnusableCapInsetsDrawThePlainImage) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One inset that is no number, one that is negative, and a set far larger than the 10 x 10
    // picture. NaN compares false with everything, so a plain check for too small or too large
    // does not catch it.
    const UIEdgeInsets cases[] = {UIEdgeInsetsMake(nan, 3, 3, 3), UIEdgeInsetsMake(-1, 3, 3, 3),
                                  UIEdgeInsetsMake(1e12, 1e12, 1e12, 1e12)};
    for (const UIEdgeInsets& caps : cases) {
        Surface surface = drawIn(framedImage()->resizableImageWithCapInsetsResizingMode(caps, 1), {40, 20});
        EXPECT_EQ(colourAt(surface.get(), 1, 1), Red);
        EXPECT_EQ(colourAt(surface.get(), 38, 18), Red);
    }
    // Scaled as a whole, the centre's halves are wide.
    Surface plain = drawIn(
        framedImage()->resizableImageWithCapInsetsResizingMode(UIEdgeInsetsMake(nan, 0, 0, 0), 1), {40, 20});
    // Four times as wide, green covers columns 12 to 19 and blue 20 to 27.
    EXPECT_EQ(colourAt(plain.get(), 14, 10), Green);
    EXPECT_EQ(colourAt(plain.get(), 25, 10), Blue);
}

TEST(ImagePainter, ContentModesPlaceTheImage) {
    // The picture keeps its size and starts at 10, 10. Pixel 14, 15 is therefore its column 4, row
    // 5, in the green half.
    Surface centred = drawIn(framedImage(), {30, 30}, UIViewContentModeCenter);
    EXPECT_EQ(colourAt(centred.get(), 5, 5), Clear);
    EXPECT_EQ(colourAt(centred.get(), 11, 11), Red);
    EXPECT_EQ(colourAt(centred.get(), 14, 15), Green);

    // The scale is the smaller of 60 / 10 and 20 / 10, so the picture is 20 x 20 and starts at
    // column 20. Column 27 shows its column 3, green, and column 32 its column 6, blue.
    Surface fitted = drawIn(framedImage(), {60, 20}, UIViewContentModeScaleAspectFit);
    EXPECT_EQ(colourAt(fitted.get(), 15, 10), Clear);
    EXPECT_EQ(colourAt(fitted.get(), 21, 1), Red);
    EXPECT_EQ(colourAt(fitted.get(), 27, 10), Green);
    EXPECT_EQ(colourAt(fitted.get(), 32, 10), Blue);
}
