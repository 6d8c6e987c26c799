/*
 * Checks that comparing two images by their pixels gives the same answer as comparing their PNG
 * encodings, and that an image made from a PNG file yields the bytes an immediate decode yields.
 * The helpers build images from raw bytes, from another image's PNG data or through cairo, and
 * pairs() combines them into named cases. The first test runs each case in both directions; the
 * second uses the ramp of alphas, where pixel n has alpha n.
 */
#include "host/coregraphics/CGImage.h"

#include <gtest/gtest.h>

namespace {

using Layout = CGImage::Layout;

// The pixel's bytes are given in the layout's own order and repeated width * height times, so the
// picture is one flat colour.
Ref<CGImage> image(std::size_t width, std::size_t height, Layout layout, std::vector<std::uint8_t> pixel) {
    CGImage::Bytes bytes;
    for (std::size_t i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return CGImage::make(width, height, layout, std::move(bytes));
}

// Every alpha, with colours that need rounding when premultiplied.
Ref<CGImage> everyAlpha() {
    CGImage::Bytes bytes;
    for (int alpha = 0; alpha < 256; ++alpha) {
        // The colours shift with alpha so that neighbouring pixels differ: at alpha 128 the pixel
        // is 127, 72, 205, 128, each sum taken modulo 256.
        for (int colour : {255, 200, 77})
            bytes.push_back(std::uint8_t((colour + alpha * 7) % 256));
        bytes.push_back(std::uint8_t(alpha));
    }
    return CGImage::make(256, 1, Layout::RGBA, std::move(bytes));
}

Ref<CGImage> fileOf(const Ref<CGImage>& image) {
    return CGImage::withPNGFile(image->pngData());
}

// Opaque red without an alpha channel in the file.
Ref<CGImage> rgbFile(int width, int height) {
    // RGB24 carries no alpha, so cairo writes a PNG with colour channels only.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    CGImage::Bytes png;
    // Cairo may deliver the file in several pieces, so each call appends. The lambda captures
    // nothing, as a C callback requires, and reaches the vector through the closure pointer.
    cairo_surface_write_to_png_stream(
        surface,
        [](void* closure, const unsigned char* data, unsigned int length) {
            static_cast<CGImage::Bytes*>(closure)->insert(static_cast<CGImage::Bytes*>(closure)->end(), data,
                                                          data + length);
            return CAIRO_STATUS_SUCCESS;
        },
        &png);
    cairo_surface_destroy(surface);
    return CGImage::withPNGFile(png);
}

struct Pair {
    std::string name;
    Ref<CGImage> first, second;
};

std::vector<Pair> pairs() {
    Ref<CGImage> red = image(2, 2, Layout::RGBA, {255, 0, 0, 255});
    Ref<CGImage> halfRed = image(2, 2, Layout::RGBA, {255, 0, 0, 128});
    CGImage::Bytes almostRed = red->bytes();
    // Byte 13 is the green of the fourth pixel (13 / 4 = 3, remainder 1), in the second row, so
    // the first row still equals red's.
    almostRed[13] = 1;
    Ref<CGImage> oneDifferentPixel = CGImage::make(2, 2, Layout::RGBA, almostRed);
    // Half red in the premultiplied layout is 255 * 128 / 255 = 128, stored blue first: 0, 0, 128,
    // 128.
    return {
        {"SameObject", red, red},
        {"SamePixelsOtherObject", red, image(2, 2, Layout::RGBA, {255, 0, 0, 255})},
        {"OtherPixelSize", red, image(4, 1, Layout::RGBA, {255, 0, 0, 255})},
        {"OnePixelDiffers", red, oneDifferentPixel},
        {"SamePictureInTheOtherLayout", halfRed, image(2, 2, Layout::PremultipliedBGRA, {0, 0, 128, 128})},
        {"ColoursUnderFullTransparency", image(2, 2, Layout::RGBA, {255, 0, 0, 0}),
         image(2, 2, Layout::RGBA, {0, 255, 0, 0})},
        {"AlphaDiffers", red, halfRed},
        {"TwoReadsOfOneFile", fileOf(halfRed), fileOf(halfRed)},
        {"AFileAndItsOwnBytes", fileOf(everyAlpha()),
         CGImage::make(256, 1, Layout::RGBA, everyAlpha()->bytes())},
        {"AFileAndAnotherPicture", fileOf(red), image(2, 2, Layout::RGBA, {0, 0, 255, 255})},
        {"FilesThatDifferBelowTheFirstRow", fileOf(red), fileOf(oneDifferentPixel)},
        {"FilesThatDifferInTheFirstRow", fileOf(halfRed), fileOf(red)},
        {"AnOpaqueFileWithoutAlphaAndTheSamePixels", rgbFile(2, 2), fileOf(red)},
        {"AFileAndADrawnImage", fileOf(halfRed), image(2, 2, Layout::PremultipliedBGRA, {0, 0, 128, 128})},
    };
}

} // namespace

// The panel's placeholder filter once compared PNG files; comparing pixels must answer the same.
TEST(CGImagePixels, AnswerAsEqualPNGFilesWould) {
    for (const Pair& pair : pairs()) {
        const bool same = pair.first->hasSamePixels(*pair.second); // before encoding decodes a file
        const bool samePNG = pair.first->pngData() == pair.second->pngData();
        EXPECT_EQ(same, samePNG) << pair.name;
        // Asked the other way round as well, since the answer must not depend on which side came
        // from a file.
        EXPECT_EQ(pair.second->hasSamePixels(*pair.first), samePNG) << pair.name;
    }
}

// A file's image is decoded only when its pixels are asked for; it then gives what decoding at once gave.
// (That it draws the same pixels as its own bytes would is AFileAndItsOwnBytes above.)
TEST(CGImageFile, DecodedLateGivesWhatDecodingAtOnceGave) {
    const CGImage::Bytes png = everyAlpha()->pngData();
    Ref<CGImage> late = CGImage::withPNGFile(png);
    Ref<CGImage> early = CGImage::decodePNG(png);
    ASSERT_TRUE(late && early);
    EXPECT_EQ(late->width(), 256u);
    EXPECT_EQ(late->height(), 1u);
    EXPECT_EQ(late->bytes(), early->bytes());
    // Starting at 3 in steps of 4 visits the alpha bytes alone: i = 7 belongs to pixel 1, whose
    // alpha is 1.
    for (std::size_t i = 3; i < late->bytes().size(); i += 4)
        ASSERT_EQ(late->bytes()[i], i / 4) << "alpha as stored";
}
