#include "host/uikit/UIImage.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/uikit/UIGraphics.h"
#include "host/uikit/UIScreen.h"

#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A device root holding small PNG files of one colour each.
class UIImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = fs::temp_directory_path() / ("trivela-image-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "icons");
        DeviceFileSystem::setCurrent(m_root);
    }
    void TearDown() override { fs::remove_all(m_root); }

    void writePNG(const std::string& devicePath, int width, int height, double r, double g, double b,
                  double a) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, r, g, b, a);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, (m_root / devicePath.substr(1)).c_str());
        cairo_surface_destroy(surface);
    }

    fs::path m_root;
};

// The one-pixel colour of an image, drawn as the badge dot takes it: medium quality, copy, alpha 1.
std::array<int, 4> mergedPixel(const Ref<UIImage>& image) {
    UIGraphicsBeginImageContext(CGSizeMake(1, 1));
    CGContextRef context = UIGraphicsGetCurrentContext();
    CGContextSetInterpolationQuality(context, kCGInterpolationMedium);
    image->drawInRectBlendModeAlpha(CGRectMake(0, 0, 1, 1), kCGBlendModeCopy, 1);
    Ref<UIImage> pixel = UIGraphicsGetImageFromCurrentImageContext();
    UIGraphicsEndImageContext();
    const auto& bytes = pixel->CGImage()->bytes();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

} // namespace

TEST_F(UIImageTest, LoadsFilesWithTheirScaleAndPrefersTheRetinaFile) {
    writePNG("/icons/Trivela.png", 20, 10, 1, 0, 0, 1);
    writePNG("/icons/Trivela@2x.png", 40, 20, 0, 0, 1, 1);
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 2);
    Ref<UIImage> retina = UIImage::imageWithContentsOfFile("/icons/Trivela.png");
    ASSERT_TRUE(retina);
    EXPECT_EQ(retina->scale(), 2);
    EXPECT_EQ(retina->size(), CGSizeMake(20, 10));
    EXPECT_EQ(retina->fileName(), "Trivela@2x.png");

    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    Ref<UIImage> plain = UIImage::imageWithContentsOfFile("/icons/Trivela.png");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->scale(), 1);
    EXPECT_EQ(plain->size(), CGSizeMake(20, 10));
    EXPECT_EQ(plain->CGImage()->bytes()[0], 255) << "a file's bitmap reads red, green, blue, alpha";
}

TEST_F(UIImageTest, MissingOrDamagedFilesGiveNil) {
    std::ofstream(m_root / "icons/broken.png") << "\x89PNG\r\n\x1a\nnot really";
    std::ofstream(m_root / "icons/text.png") << "hello";
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/missing.png"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/broken.png"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/text.png"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/../../etc/passwd"));
    EXPECT_FALSE(UIImage::imageWithContentsOfFile(""));
}

TEST_F(UIImageTest, VariantsShareTheBitmapAndThePNGRoundTrips) {
    writePNG("/icons/mark.png", 8, 8, 0, 1, 0, 1);
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/mark.png");
    ASSERT_TRUE(image);
    Ref<UIImage> tinted = image->imageWithRenderingMode(UIImageRenderingModeAlwaysTemplate);
    Ref<UIImage> resizable = tinted->resizableImageWithCapInsetsResizingMode(UIEdgeInsetsMake(2, 3, 2, 3),
                                                                             UIImageResizingModeStretch);
    EXPECT_EQ(image->renderingMode(), UIImageRenderingModeAutomatic);
    EXPECT_EQ(resizable->renderingMode(), UIImageRenderingModeAlwaysTemplate);
    EXPECT_EQ(resizable->capInsets(), UIEdgeInsetsMake(2, 3, 2, 3));
    EXPECT_EQ(resizable->CGImage(), image->CGImage());

    std::vector<std::uint8_t> png = UIImagePNGRepresentation(image);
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
        std::array<int, 4> bgra;
    };
    const Case cases[] = {
        {"opaque orange", 1, 0.5, 0, 1, {0, 128, 255, 255}},
        {"half-transparent white", 1, 1, 1, 0.5, {128, 128, 128, 128}},
        {"transparent", 1, 0, 0, 0, {0, 0, 0, 0}},
    };
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    for (const Case& c : cases) {
        writePNG("/icons/colour.png", 60, 60, c.r, c.g, c.b, c.a);
        Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/colour.png");
        ASSERT_TRUE(image) << c.name;
        std::array<int, 4> pixel = mergedPixel(image);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(pixel[i], c.bgra[i], 1) << c.name << " byte " << i;
    }
}

TEST_F(UIImageTest, AFileIsDecodedOnceUntilItChanges) {
    UIScreen::setUpMainScreen(CGSizeMake(768, 1024), 1);
    writePNG("/icons/art.png", 8, 8, 1, 0, 0, 1);
    Ref<UIImage> first = UIImage::imageWithContentsOfFile("/icons/art.png");
    Ref<UIImage> second = UIImage::imageWithContentsOfFile("/icons/art.png");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "each call makes its own image";
    EXPECT_EQ(first->CGImage(), second->CGImage()) << "of the one decoded bitmap";

    writePNG("/icons/art.png", 8, 8, 0, 0, 1, 1);
    Ref<UIImage> changed = UIImage::imageWithContentsOfFile("/icons/art.png");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->CGImage()->bytes()[2], 255) << "blue, as the file now says";
    fs::remove(m_root / "icons/art.png");
    EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/art.png"));
}
