#include "host/coregraphics/CGImage.h"

#include <gtest/gtest.h>

namespace {

using Layout = CGImage::Layout;

Ref<CGImage> image(std::size_t width, std::size_t height, Layout layout, std::vector<std::uint8_t> pixel) {
    CGImage::Bytes bytes;
    for (std::size_t i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), pixel.begin(), pixel.end());
    return CGImage::make(width, height, layout, std::move(bytes));
}

struct Pair {
    std::string name;
    Ref<CGImage> first, second;
};

std::vector<Pair> pairs() {
    Ref<CGImage> red = image(2, 2, Layout::RGBA, {255, 0, 0, 255});
    Ref<CGImage> halfRed = image(2, 2, Layout::RGBA, {255, 0, 0, 128});
    CGImage::Bytes almostRed = red->bytes();
    almostRed[13] = 1;
    Ref<CGImage> oneDifferentPixel = CGImage::make(2, 2, Layout::RGBA, almostRed);
    return {
        {"SameObject", red, red},
        {"SamePixelsOtherObject", red, image(2, 2, Layout::RGBA, {255, 0, 0, 255})},
        {"OtherPixelSize", red, image(4, 1, Layout::RGBA, {255, 0, 0, 255})},
        {"OnePixelDiffers", red, oneDifferentPixel},
        {"SamePictureInTheOtherLayout", halfRed, image(2, 2, Layout::PremultipliedBGRA, {0, 0, 128, 128})},
        {"ColoursUnderFullTransparency", image(2, 2, Layout::RGBA, {255, 0, 0, 0}),
         image(2, 2, Layout::RGBA, {0, 255, 0, 0})},
        {"AlphaDiffers", red, halfRed},
    };
}

} // namespace

// The panel's placeholder filter once compared PNG files; comparing pixels must answer the same.
TEST(CGImagePixels, AnswerAsEqualPNGFilesWould) {
    for (const Pair& pair : pairs()) {
        const bool samePNG = pair.first->pngData() == pair.second->pngData();
        EXPECT_EQ(pair.first->hasSamePixels(*pair.second), samePNG) << pair.name;
        EXPECT_EQ(pair.second->hasSamePixels(*pair.first), samePNG) << pair.name;
    }
}
