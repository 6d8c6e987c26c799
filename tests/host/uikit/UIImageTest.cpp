/*
 * Loads, draws and re-encodes small images and compares their bytes. The fixture points the device
 * file system at a temporary folder, into which the tests write PNG files that are then loaded by
 * device path. The main screen's scale is shared state and decides which file is chosen, so tests
 * that depend on it set it before loading. Byte order differs by source: a decoded file reads red,
 * green, blue, alpha, while an image taken from a drawing context reads blue, green, red, alpha.
 */
#include "host/uikit/UIImage.h"

#include "host/coregraphics/CGImage.h"
#include "host/foundation/DeviceFileSystem.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIScreen.h"

#include <array>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A device root holding small PNG files of one colour each.
class UIImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        m_root = fs::temp_directory_path() / ("trivela-image-" + std::to_string(::getpid()));
        // Removes what an earlier run with the same id may have left, so a test for a missing file
        // starts from an empty folder.
        fs::remove_all(m_root);
        fs::create_directories(m_root / "icons");
        // From here on device paths such as /icons/mark.png resolve below this folder.
        DeviceFileSystem::setCurrent(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void writePNG(const std::string& devicePath, int width, int height, double r, double g, double b,
                  double a) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        // Stores the colour together with its alpha instead of blending it over what the surface
        // holds.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
        cairo_destroy(cr);
        // Drops the leading slash, because joining an absolute path would replace the root rather
        // than extend it.
        cairo_surface_write_to_png(surface, (m_root / devicePath.substr(1)).c_str());
        cairo_surface_destroy(surface);
    }

    fs::path m_root;
};

// The one-pixel colour of an image, drawn as the badge dot takes it: medium quality, copy, alpha 1.
std::array<int, 4> mergedPixel(const Ref<UIImage>& image) {
    // Begin and end must stay paired, as the context becomes the current one; the picture has to
    // be taken before the end call.
    UIGraphicsBeginImageContext(CGSizeMake(1, 1));
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGContextSetInterpolationQuality(context, kCGInterpolationMedium);
    image->drawInRectBlendModeAlpha(CGRectMake(0, 0, 1, 1), kCGBlendModeCopy, 1);
    Ref<UIImage> pixel = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    // A context's bitmap has blue first, so the result is in the order blue, green, red, alpha.
    const auto& bytes = pixel->CGImage()->bytes();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

} // namespace

TEST_F(UIImageTest, LoadsFilesWithTheirScaleAndPrefersTheRetinaFile) {
    writePNG("/icons/Trivela.png", 20, 10, 1, 0, 0, 1);
    // The two files differ in colour as well as size, so the bytes also show which of them was
    // loaded.
    writePNG("/icons/Trivela@2x.png", 40, 20, 0, 0, 1, 1);
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 2);
    Ref<UIImage> retina = UIImage::imageWithContentsOfFile("/icons/Trivela.png");
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->scale(), 2);
    // The 40 x 20 pixels at scale 2 are 20 x 10 points, the same size as the plain file has at
    // scale 1.
    EXPECT_EQ(retina->size(), CGSizeMake(20, 10));
    EXPECT_EQ(retina->fileName(), "Trivela@2x.png");

    // The same path now gives the plain red file, because the choice follows the current screen's
    // scale.
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    Ref<UIImage> plain = UIImage::imageWithContentsOfFile("/icons/Trivela.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->size(), CGSizeMake(20, 10));
    EXPECT_EQ(plain->CGImage()->bytes()[0], 255) << "a file's bitmap reads red, green, blue, alpha";
}

TEST_F(UIImageTest, MissingOrDamagedFilesGiveNil) {
    // The signature is right but no valid chunk follows, so a check of the first eight bytes would
    // not be enough to refuse it.
    std::ofstream(m_root / "icons/broken.png") << "\x89PNG\r\n\x1a\nnot really";
    std::ofstream(m_root / "icons/text.png") << "hello";
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/missing.png"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/broken.png"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/text.png"));
    // A path that climbs above the root gives nil like a missing file does.
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/../../etc/passwd"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(""));
}

TEST_F(UIImageTest, VariantsShareTheBitmapAndThePNGRoundTrips) {
    writePNG("/icons/mark.png", 8, 8, 0, 1, 0, 1);
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/mark.png");
    ASSERT_TRUE(image);
    Ref<UIImage> tinted = image->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate);
    // Made from the tinted image, so it must carry the template mode over as well as take the new
    // insets.
    Ref<UIImage> resizable = tinted->resizableImageWithCapInsetsResizingMode(UIEdgeInsetsMake(2, 3, 2, 3),
                                                                             UIImageResizingModeStretch);
    EXPECT_EQ(image->renderingMode(), UIImageRenderingModeAutomatic);
    EXPECT_EQ(resizable->renderingMode(), UIImageRenderingModeAlwaysTemplate);
    EXPECT_EQ(resizable->capInsets(), UIEdgeInsetsMake(2, 3, 2, 3));
    // Compares the bitmap objects themselves: both variants refer to one bitmap and no pixels are
    // copied.
    EXPECT_EQ(resizable->CGImage(), image->CGImage());

    std::vector<std::uint8_t> png = UIImagePNGRepresentation(image);
    // Encodes and decodes again; byte 1 is green, which must come back at full strength.
    Ref<UIImage> back = UIImage::imageWithData(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->size(), CGSizeMake(8, 8));
    EXPECT_EQ(back->CGImage()->bytes()[1], 255);
    EXPECT_TRUE(UIImagePNGRepresentation(nullptr).empty());
}

TEST_F(UIImageTest, DrawingIntoOnePixelGivesThePremultipliedAverage) {
    struct Case {
        const char* name;
        double r, g, b, a;
        // The expected bytes are premultiplied: white at alpha 0.5 gives 128 in all four, and a
        // fully transparent red loses its colour and gives zeros.
        std::array<int, 4> bgra;
    };
    const Case cases[] = {
        {"opaque orange", 1, 0.5, 0, 1, {0, 128, 255, 255}},
        {"half-transparent white", 1, 1, 1, 0.5, {128, 128, 128, 128}},
        {"transparent", 1, 0, 0, 0, {0, 0, 0, 0}},
    };
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    for (const Case& c : cases) {
        // Each case overwrites the same path, so the loader must also notice that the file has
        // changed.
        writePNG("/icons/colour.png", 60, 60, c.r, c.g, c.b, c.a);
        Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/colour.png");
        ASSERT_TRUE(image) << c.name;
        std::array<int, 4> pixel = mergedPixel(image);
        // Allows a difference of one for rounding, as 0.5 x 255 is 127.5.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(pixel[i], c.bgra[i], 1) << c.name << " byte " << i;
    }
}

namespace {

// An image of RGBA pixels, row by row.
Ref<UIImage> imageOf(std::size_t width, std::size_t height,
                     const std::function<std::array<int, 4>(int, int)>& at) {
    CGImage::Bytes bytes;
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x)
            for (int component : at(int(x), int(y)))
                bytes.push_back(std::uint8_t(component));
    return UIImage::imageWithCGImage(CGImage::make(width, height, CGImage::Layout::RGBA, std::move(bytes)));
}

// The blue, green, red, alpha bytes of an image drawn into a context of the given pixel size.
std::vector<std::array<int, 4>> drawnInto(const Ref<UIImage>& image, CGSize size,
                                          CGInterpolationQuality quality) {
    // A scale of 1 makes points and pixels equal, and NO keeps the alpha channel.
    UIGraphicsBeginImageContextWithOptions(size, NO, 1);
    CGContextSetInterpolationQuality(UIGraphicsGetCurrentContext(), quality);
    image->drawInRectBlendModeAlpha(CGRectMake(0, 0, size.width, size.height), kCGBlendModeCopy, 1);
    Ref<UIImage> drawn = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    const auto& bytes = drawn->CGImage()->bytes();
    std::vector<std::array<int, 4>> pixels;
    // Takes four bytes at a time and stops before an incomplete group.
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4)
        pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]});
    return pixels;
}

// One step of difference is allowed in each byte, since averaging and premultiplying both round.
void expectPixel(const std::array<int, 4>& actual, const std::array<int, 4>& expected) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1) << "byte " << i;
}

} // namespace

// Drawn small, an image gives the mean of the pixels each target pixel covers, as Core Graphics' default
// interpolation does, not the colour near the target's centre.
TEST_F(UIImageTest, DrawingALargeImageSmallAveragesThePixelsEachTargetCovers) {
    // Green with a white square in the middle ninth, like a speech bubble on an icon.
    Ref<UIImage> bubble = imageOf(120, 120, [](int x, int y) {
        // 40 x 40 of 120 x 120 pixels is 1600 of 14,400, one ninth. The centre is white, so a
        // single sample there would give white instead of the mean.
        bool inside = x >= 40 && x < 80 && y >= 40 && y < 80;
        return inside ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 180, 0, 255};
    });
    // Eight parts of 180 and one of 255 make 1695 / 9, about 188; red and blue come from the white
    // part alone, 255 / 9, about 28.
    int green = int(std::lround((8 * 180 + 255) / 9.0));
    int other = int(std::lround(255 / 9.0));
    expectPixel(drawnInto(bubble, CGSizeMake(1, 1), kCGInterpolationMedium).front(),
                {other, green, other, 255});
    expectPixel(drawnInto(bubble, CGSizeMake(1, 1), kCGInterpolationDefault).front(),
                {other, green, other, 255});

    // Red, green, blue into two pixels: each target takes one pixel whole and half of the middle one.
    Ref<UIImage> stripes = imageOf(3, 1, [](int x, int) {
        return std::array<std::array<int, 4>, 3>{{{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}}[x];
    });
    auto two = drawnInto(stripes, CGSizeMake(2, 1), kCGInterpolationMedium);
    ASSERT_EQ(two.size(), 2u);
    // Each target covers 1.5 source pixels. The first has red at 255 / 1.5 = 170 and green at half
    // of that, 85, listed here with blue first; the second mirrors it with blue at 170.
    expectPixel(two[0], {0, 85, 170, 255});
    expectPixel(two[1], {170, 85, 0, 255});

    // Half transparent on the left: the premultiplied mean.
    Ref<UIImage> half = imageOf(4, 4, [](int x, int) {
        return x < 2 ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{255, 255, 255, 255};
    });
    // Eight of the sixteen pixels are opaque white, so every byte, alpha included, averages 127.5.
    expectPixel(drawnInto(half, CGSizeMake(1, 1), kCGInterpolationMedium).front(), {128, 128, 128, 128});
}

TEST_F(UIImageTest, WithoutInterpolationAndWhenNotShrunkTheImageIsDrawnAsItIs) {
    Ref<UIImage> checker = imageOf(2, 2, [](int x, int y) {
        return (x + y) % 2 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
    });
    // Source and target are both 2 x 2, so nothing is shrunk and neighbouring black and white must
    // stay unmixed even at medium quality.
    auto same = drawnInto(checker, CGSizeMake(2, 2), kCGInterpolationMedium);
    expectPixel(same[0], {0, 0, 0, 255});
    expectPixel(same[1], {255, 255, 255, 255});
    auto nearest = drawnInto(
        imageOf(4, 4,
                [](int x, int) {
                    return x % 2 ? std::array<int, 4>{255, 255, 255, 255} : std::array<int, 4>{0, 0, 0, 255};
                }),
        CGSizeMake(1, 1), kCGInterpolationNone);
    // Averaging the columns would give about 128. Either extreme is accepted, because which pixel
    // gets picked is not fixed.
    EXPECT_TRUE(nearest.front()[0] == 0 || nearest.front()[0] == 255) << "one pixel is picked, none averaged";
}

TEST_F(UIImageTest, AFileIsDecodedOnceUntilItChanges) {
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    writePNG("/icons/art.png", 8, 8, 1, 0, 0, 1);
    Ref<UIImage> first = UIImage::imageWithContentsOfFile("/icons/art.png");
    Ref<UIImage> second = UIImage::imageWithContentsOfFile("/icons/art.png");
    // Both must exist before their bitmaps are compared below.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "each call makes its own image";
    EXPECT_EQ(first->CGImage(), second->CGImage()) << "of the one decoded bitmap";

    // Path and pixel size stay the same and only the colour changes, so a bitmap remembered by
    // path alone would still show red.
    writePNG("/icons/art.png", 8, 8, 0, 0, 1, 1);
    Ref<UIImage> changed = UIImage::imageWithContentsOfFile("/icons/art.png");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->CGImage()->bytes()[2], 255) << "blue, as the file now says";
    // Once the file is gone the loader must give nil, not the bitmap it decoded earlier.
    fs::remove(m_root / "icons/art.png");
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/art.png"));
}
