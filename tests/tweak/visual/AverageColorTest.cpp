#include "host/coregraphics/CGImage.h"
#include "host/uikit/UIColor.h"
#include "host/uikit/UIImage.h"
#include "tests/support/SimulatedDevice.h"

#include <gtest/gtest.h>

namespace {

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

struct Components {
    double red, green, blue, alpha;
};

// Decoded from a PNG file, so that its bytes are as a file stores them: red, green, blue, alpha.
Ref<UIImage> pngImage(std::size_t width, std::size_t height, const std::vector<Rgba>& pixels) {
    CGImage::Bytes bytes;
    for (const Rgba& p : pixels)
        bytes.insert(bytes.end(), {p.red, p.green, p.blue, p.alpha});
    CGImageRef bitmap = CGImage::make(width, height, CGImage::Layout::RGBA, std::move(bytes));
    return UIImage::imageWithData(bitmap->pngData());
}

class AverageColorTest : public ::testing::Test {
protected:
    // The category joins UIImage when the extension is loaded.
    void SetUp() override { device.run("boot"); }

    static void expectColor(const id& answer, Components expected, double tolerance) {
        Ref<UIColor> color = cast<UIColor>(answer);
        ASSERT_TRUE(color);
        EXPECT_NEAR(color->red(), expected.red, tolerance);
        EXPECT_NEAR(color->green(), expected.green, tolerance);
        EXPECT_NEAR(color->blue(), expected.blue, tolerance);
        EXPECT_NEAR(color->alpha(), expected.alpha, tolerance);
    }

    SimulatedDevice device;
};

constexpr double onePixelStep = 1.0 / 255;

} // namespace

TEST_F(AverageColorTest, BothColoursOfRealImages) {
    struct Case {
        const char* name;
        std::size_t width, height;
        std::vector<Rgba> pixels;
        Components average;
        Components merged;
    };
    const Case cases[] = {
        {"solid",
         3,
         2,
         std::vector<Rgba>(6, {200, 100, 50, 255}),
         {200 / 255.0, 100 / 255.0, 50 / 255.0, 1},
         {200 / 255.0, 100 / 255.0, 50 / 255.0, 1}},
        {"red beside blue", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}}, {0.5, 0, 0.5, 1}, {0.5, 0, 0.5, 1}},
        {"four corners",
         2,
         2,
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
         {0.5, 0.5, 0.5, 1},
         {0.5, 0.5, 0.5, 1}},
        // The mean takes colour bytes as stored and ignores alpha; the drawn pixel is premultiplied.
        {"translucent red", 1, 1, {{255, 0, 0, 128}}, {1, 0, 0, 1}, {128 / 255.0, 0, 0, 1}},
        {"fully transparent", 2, 2, std::vector<Rgba>(4, {0, 0, 0, 0}), {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<UIImage> image = pngImage(c.width, c.height, c.pixels);
        ASSERT_TRUE(image);
        expectColor(send<id>(image, "averageColor"), c.average, 1e-6);
        expectColor(send<id>(image, "mergedColor"), c.merged, onePixelStep);
    }
}

TEST_F(AverageColorTest, AnImageWithoutPixelsGivesClearForTheMeanAndBlackWhenDrawn) {
    Ref<UIImage> empty = UIImage::imageWithCGImage(CGImage::make(0, 0, CGImage::Layout::RGBA, {}));
    ASSERT_TRUE(empty);
    expectColor(send<id>(empty, "averageColor"), {0, 0, 0, 0}, 0);
    expectColor(send<id>(empty, "mergedColor"), {0, 0, 0, 1}, 0);

    Ref<UIImage> withoutBitmap = alloc<UIImage>();
    expectColor(send<id>(withoutBitmap, "averageColor"), {0, 0, 0, 0}, 0);
    expectColor(send<id>(withoutBitmap, "mergedColor"), {0, 0, 0, 1}, 0);
}

TEST_F(AverageColorTest, TheMeanOfAnImageBeyondThirtyTwoBitSumsStaysExact) {
    // 17,220,000 white pixels: each sum passes 2^32, where a 32-bit sum would wrap to a dark grey.
    const std::size_t width = 4200, height = 4100;
    CGImage::Bytes bytes(width * height * 4, 255);
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        bytes[i + 2] = 0; // yellow: the blue sum stays 0 and shows no carry from the others
    Ref<UIImage> huge = UIImage::imageWithCGImage(CGImage::make(width, height, CGImage::Layout::RGBA, bytes));
    ASSERT_TRUE(huge);
    expectColor(send<id>(huge, "averageColor"), {1, 1, 0, 1}, 1e-9);
}

// The stock icons are opaque, so the drawn pixel is their plain mean: the Messages icon's white bubble
// no longer gives a white dot.
TEST_F(AverageColorTest, TheMergedColourOfAStockIconIsItsMean) {
    for (const char* app : {"com.apple.MobileSMS", "com.apple.mobilemail", "com.apple.mobiletimer"}) {
        SCOPED_TRACE(app);
        id iconView = send<id>(
            send<id>(objc_getClass("SBIconViewMap"), "homescreenMap"), "iconViewForIcon:",
            send<id>(send<id>(send<id>(objc_getClass("SBIconController"), "sharedInstance"), "model"),
                     "expectedIconForDisplayIdentifier:", std::string(app)));
        Ref<UIImage> icon = cast<UIImage>(send<id>(send<id>(iconView, "_iconImageView"), "contentsImage"));
        ASSERT_TRUE(icon);
        Ref<UIColor> mean = cast<UIColor>(send<id>(icon, "averageColor"));
        expectColor(send<id>(icon, "mergedColor"), {mean->red(), mean->green(), mean->blue(), 1},
                    2 * onePixelStep);
    }
}
