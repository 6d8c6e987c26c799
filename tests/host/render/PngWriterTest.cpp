/*
 * Checks that pictures survive the trip through PNG and that a failed write does no damage. The
 * PngWriterTest cases write a small surface to a folder of their own with writePNG, then look at
 * the file or at what else lies in the folder. The PngPixels cases encode generated pictures in
 * memory with encodePNG and let cairo decode them, so a separate decoder judges the encoder.
 * errorText gives an empty string for success, so a non-empty one is an expected failure.
 */
#include "host/render/PngWriter.h"

#include "tests/support/ErrorText.h"
#include "tests/support/TestNames.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class PngWriterTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time apart. The folder is not
    // created here, so a test that needs it beforehand has to make it.
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("trivela-png-" + std::to_string(getpid()));
    cairo_surface_t* m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 2);

    void TearDown() override {
        cairo_surface_destroy(m_surface);
        std::filesystem::remove_all(m_folder);
    }
};

} // namespace

TEST_F(PngWriterTest, WritesAReadablePictureIntoNewFolders) {
    const std::filesystem::path path = m_folder / "shots" / "deep" / "screen.png";
    EXPECT_EQ(errorText(writePNG(m_surface, path)), "");
    cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(read), 3);
    EXPECT_EQ(cairo_image_surface_get_height(read), 2);
    cairo_surface_destroy(read);
    // One entry means the picture alone: no temporary file may stay beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(PngWriterTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    std::filesystem::create_directories(m_folder);
    const std::filesystem::path blocker = m_folder / "file";
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the writes are tried.
    std::ofstream(blocker) << "keep me";
    // A regular file cannot act as a folder, a path ending in a separator names no file, and a
    // null surface holds no picture.
    EXPECT_NE(errorText(writePNG(m_surface, blocker / "screen.png")), "");
    EXPECT_NE(errorText(writePNG(m_surface, m_folder / "")), "");
    EXPECT_NE(errorText(writePNG(nullptr, m_folder / "none.png")), "");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "none.png"));

    // A folder standing where the file should go cannot be replaced; the folder stays.
    std::filesystem::create_directories(m_folder / "taken.png" / "inner");
    EXPECT_NE(errorText(writePNG(m_surface, m_folder / "taken.png")), "");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "taken.png" / "inner"));
    // The two entries are file and taken.png; the failed writes may leave no third one. The count
    // has to come before the link is added below.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_folder), {}), 2);

    // A link planted at the target was once written through (`shot /dev/null` replaced the device node).
    std::filesystem::create_symlink(blocker, m_folder / "planted.png");
    EXPECT_NE(errorText(writePNG(m_surface, m_folder / "planted.png")), "");
    EXPECT_TRUE(std::filesystem::is_symlink(m_folder / "planted.png"));
    std::ifstream kept(blocker);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "keep me");
}

// Shots are compared with pixels read back: what is written must read as what was drawn, opaque or not.
TEST_F(PngWriterTest, PixelsReadBackAsDrawn) {
    struct Case {
        const char* name;
        double r, g, b, a;
    };
    for (const Case& c : {Case{"opaque", 0.2, 0.6, 1, 1}, Case{"half transparent", 1, 0.5, 0, 0.5},
                          Case{"clear", 0, 0, 0, 0}}) {
        cairo_t* cr = cairo_create(m_surface);
        // The cases share one surface. SOURCE replaces its pixels, whereas the default OVER would
        // let the clear case keep the half-transparent colour painted before it.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_paint(cr);
        cairo_destroy(cr);
        const std::filesystem::path path = m_folder / "pixel.png";
        // The path is the same in each case, so from the second on this also replaces an existing
        // file.
        ASSERT_EQ(errorText(writePNG(m_surface, path)), "") << c.name;
        cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << c.name;
        cairo_surface_t* drawn = m_surface;
        for (cairo_surface_t* surface : {drawn, read})
            cairo_surface_flush(surface);
        const auto expected = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn));
        auto got = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read));
        // cairo loads a PNG without transparency as RGB24, whose top byte is undefined, so it is
        // set to opaque before comparing.
        if (cairo_image_surface_get_format(read) == CAIRO_FORMAT_RGB24)
            got |= 0xff000000u;
        // PNG stores colours unpremultiplied, and the way there and back can round a channel by
        // one.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((got >> shift) & 0xff), int((expected >> shift) & 0xff), 1)
                << c.name << " " << shift;
        cairo_surface_destroy(read);
    }
}

namespace {

// One generated picture: pixel gets the coordinates and a fresh noise word and returns the 32 bits
// to store.
struct Picture {
    const char* name;
    int width, height;
    std::uint32_t (*pixel)(int x, int y, std::uint32_t noise);
    cairo_format_t format = CAIRO_FORMAT_ARGB32;
};

// The coordinates wrap at 256: pixel (258, 3) becomes red 2, green 3, blue 5.
std::uint32_t opaqueGradient(int x, int y, std::uint32_t) {
    return 0xff000000u | std::uint32_t(x & 0xff) << 16 | std::uint32_t(y & 0xff) << 8 |
           std::uint32_t((x + y) & 0xff);
}

std::uint32_t opaqueNoise(int, int, std::uint32_t noise) {
    return 0xff000000u | (noise & 0xffffff);
}

// Premultiplied: no channel above the alpha.
std::uint32_t translucentNoise(int, int, std::uint32_t noise) {
    const std::uint32_t alpha = noise >> 24;
    std::uint32_t pixel = alpha << 24;
    // Scaling by alpha / 255 keeps each channel within alpha: noise 0x80ff4000 has alpha 128 and
    // becomes 0x80802000.
    for (int shift : {0, 8, 16})
        pixel |= (((noise >> shift) & 0xff) * alpha / 255) << shift;
    return pixel;
}

class PngPixels : public ::testing::TestWithParam<Picture> {};

} // namespace

// Every pixel, read back by libpng (through cairo): the rows' filter, the deflate stream (noise does not
// compress, so it is stored) and the chunks' checksums all have to be right for this to read at all.
TEST_P(PngPixels, ReadBackAsDrawn) {
    const Picture& picture = GetParam();
    cairo_surface_t* drawn = cairo_image_surface_create(picture.format, picture.width, picture.height);
    std::uint32_t noise = 12345;
    for (int y = 0; y < picture.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                     y * cairo_image_surface_get_stride(drawn));
        for (int x = 0; x < picture.width; ++x) {
            // Unsigned overflow wraps, which this generator relies on; with the fixed start value
            // each run draws the same pictures.
            noise = noise * 1664525u + 1013904223u;
            row[x] = picture.pixel(x, y, noise);
        }
    }
    cairo_surface_mark_dirty(drawn);
    ErrorOr<std::string> png = encodePNG(drawn);
    ASSERT_EQ(errorText(png), "");
    // A view into png's string that shrinks as the callback consumes it; png must outlive the
    // read.
    std::string_view unread = *png;
    cairo_surface_t* read = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* rest = static_cast<std::string_view*>(closure);
            if (rest->size() < length)
                return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, rest->data(), length);
            rest->remove_prefix(length);
            return CAIRO_STATUS_SUCCESS;
        },
        &unread);
    ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS);
    ASSERT_EQ(cairo_image_surface_get_width(read), picture.width);
    ASSERT_EQ(cairo_image_surface_get_height(read), picture.height);
    // A surface without alpha leaves its fourth byte undefined.
    const std::uint32_t compared = picture.format == CAIRO_FORMAT_RGB24 ? 0xffffffu : 0xffffffffu;
    // Bad channels are counted and checked once, as an assertion per channel would mean 240,000 of
    // them for the 300 x 200 picture.
    int wrong = 0;
    for (int y = 0; y < picture.height; ++y) {
        const auto* want = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                                  y * cairo_image_surface_get_stride(drawn));
        const auto* got = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read) +
                                                                 y * cairo_image_surface_get_stride(read));
        for (int x = 0; x < picture.width; ++x) {
            // Opaque pictures may come back as RGB24, so their top byte is filled in; the mask
            // then drops it on both sides if the drawn surface had no alpha.
            const std::uint32_t gotPixel =
                (cairo_image_surface_get_format(read) == CAIRO_FORMAT_RGB24 ? got[x] | 0xff000000u : got[x]) &
                compared;
            const std::uint32_t wantPixel = want[x] & compared;
            for (int shift : {0, 8, 16, 24})
                wrong += std::abs(int((gotPixel >> shift) & 0xff) - int((wantPixel >> shift) & 0xff)) > 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    cairo_surface_destroy(read);
    cairo_surface_destroy(drawn);
}

// The last picture puts noise in the byte RGB24 does not use, so an encoder that took it for alpha
// would change the colours and fail.
INSTANTIATE_TEST_SUITE_P(Pictures, PngPixels,
                         ::testing::Values(Picture{"opaque gradient", 300, 200, opaqueGradient},
                                           Picture{"opaque noise", 257, 129, opaqueNoise},
                                           Picture{"translucent noise", 131, 67, translucentNoise},
                                           Picture{"no alpha, noise in the fourth byte", 97, 41,
                                                   translucentNoise, CAIRO_FORMAT_RGB24}),
                         NamedCase());
