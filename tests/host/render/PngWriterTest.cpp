#include "host/render/PngWriter.h"

#include "tests/support/ErrorText.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class PngWriterTest : public ::testing::Test {
protected:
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
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
}

TEST_F(PngWriterTest, AFailedWriteSaysWhyAndKeepsTheOldFile) {
    std::filesystem::create_directories(m_folder);
    const std::filesystem::path blocker = m_folder / "file";
    std::ofstream(blocker) << "keep me";
    EXPECT_NE(errorText(writePNG(m_surface, blocker / "screen.png")), "");
    EXPECT_NE(errorText(writePNG(m_surface, m_folder / "")), "");
    EXPECT_NE(errorText(writePNG(nullptr, m_folder / "none.png")), "");
    EXPECT_FALSE(std::filesystem::exists(m_folder / "none.png"));

    // A folder standing where the file should go cannot be replaced; the folder stays.
    std::filesystem::create_directories(m_folder / "taken.png" / "inner");
    EXPECT_NE(errorText(writePNG(m_surface, m_folder / "taken.png")), "");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "taken.png" / "inner"));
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
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
        cairo_paint(cr);
        cairo_destroy(cr);
        const std::filesystem::path path = m_folder / "pixel.png";
        ASSERT_EQ(errorText(writePNG(m_surface, path)), "") << c.name;
        cairo_surface_t* read = cairo_image_surface_create_from_png(path.c_str());
        ASSERT_EQ(cairo_surface_status(read), CAIRO_STATUS_SUCCESS) << c.name;
        cairo_surface_t* drawn = m_surface;
        for (cairo_surface_t* surface : {drawn, read})
            cairo_surface_flush(surface);
        const auto expected = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn));
        auto got = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read));
        if (cairo_image_surface_get_format(read) == CAIRO_FORMAT_RGB24)
            got |= 0xff000000u;
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((got >> shift) & 0xff), int((expected >> shift) & 0xff), 1)
                << c.name << " " << shift;
        cairo_surface_destroy(read);
    }
}
