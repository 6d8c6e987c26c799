#include "host/colorbadges/ColorBadges.h"

#include "host/coregraphics/CGImage.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationIcon.h"
#include "tests/support/DeviceRoot.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace {

// The path is only recorded in the setup, so an icon can be made for an image that does not exist,
// as the fallback cases need.
id iconWithImage(const std::string& path) {
    AppSetup setup;
    setup.bundleIdentifier = "com.example.painted";
    setup.iconPath = path;
    Ref<SBApplication> app = alloc<SBApplication>()->initWithSetup(setup);
    return id(alloc<SBApplicationIcon>()->initWithApplication(app.get()));
}

// A 4 x 4 icon: the top half transparent, the bottom half red on the left and blue on the right.
std::string paintedIconPNG() {
    // A new cairo image surface starts fully transparent and its y axis points down, so painting
    // from y = 2 leaves the top half clear.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 2, 2, 2);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_rectangle(cr, 2, 2, 2, 2);
    cairo_fill(cr);
    cairo_destroy(cr);
    CGImage::Bytes png = CGImage::fromSurface(surface)->pngData();
    cairo_surface_destroy(surface);
    // Built from a range because PNG data contains zero bytes, at which a C string would end.
    return std::string(png.begin(), png.end());
}

} // namespace

TEST(ColorBadges, AbsentUnlessInstalled) {
    EXPECT_EQ(objc_getClass("ColorBadges"), nullptr);
}

TEST(ColorBadges, InstalledItAnswersAsThePackageDoes) {
    ColorBadges::setInstalled(true);
    Class* cls = objc_getClass("ColorBadges");
    ASSERT_NE(cls, nullptr);
    EXPECT_TRUE(send<BOOL>(cls, "isEnabled"));
    EXPECT_FALSE(send<BOOL>(cls, "areBordersEnabled"));
    ColorBadges::setEnabled(false);
    ColorBadges::setBordersEnabled(true);
    EXPECT_FALSE(send<BOOL>(cls, "isEnabled"));
    EXPECT_TRUE(send<BOOL>(cls, "areBordersEnabled"));
    EXPECT_EQ(send<id>(cls, "sharedInstance"), send<id>(cls, "sharedInstance"));
}

TEST(ColorBadges, DarkColorsTakeWhite) {
    ColorBadges::setInstalled(true);
    struct Case {
        int color;
        bool dark;
    };
    // The two greys pin the boundary: 0x7F7F7F is still dark and 0x808080 no longer is.
    const Case cases[] = {
        {0x000000, true},  {0xFFFFFF, false}, {0xFF3B30, true},  {0x007AFF, true},
        {0xFFCC00, false}, {0x4CD964, false}, {0x808080, false}, {0x7F7F7F, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(send<BOOL>(objc_getClass("ColorBadges"), "isDarkColor:", c.color), c.dark)
            << std::hex << c.color;
}

TEST(ColorBadges, ColorForIconAveragesTheVisiblePixels) {
    ColorBadges::setInstalled(true);
    DeviceRoot root;
    root.writeBytes("/Applications/Painted.app/Icon.png", paintedIconPNG());
    id colorBadges = send<id>(objc_getClass("ColorBadges"), "sharedInstance");

    // Four red and four blue pixels give 4 * 255 / 8 = 127.5 for each of the two channels, rounded
    // up to 0x80. Counting the eight transparent pixels too would halve that to about 0x40.
    EXPECT_EQ(send<int>(colorBadges, "colorForIcon:", iconWithImage("/Applications/Painted.app/Icon.png")),
              0x800080)
        << "half red, half blue; the transparent half counts for nothing";
    EXPECT_EQ(send<int>(colorBadges, "colorForIcon:", iconWithImage("/Applications/Missing.app/Icon.png")),
              ColorBadges::fallbackColor);
    root.writeBytes("/Applications/Broken.app/Icon.png", "not a picture");
    EXPECT_EQ(send<int>(colorBadges, "colorForIcon:", iconWithImage("/Applications/Broken.app/Icon.png")),
              ColorBadges::fallbackColor);
    // A null icon gets the same fallback as a missing file and a file that is not an image.
    EXPECT_EQ(send<int>(colorBadges, "colorForIcon:", id()), ColorBadges::fallbackColor);
}
