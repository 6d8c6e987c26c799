#include "host/render/Renderer.h"
#include "host/uikit/UIWindow.h"
#include "tests/host/render/PixelProbe.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

Ref<UIWindow> shownWindowWithASquare() {
    Ref<UIWindow> window = alloc<UIWindow>();
    window->initWithFrame(CGRectMake(0, 0, 300, 200));
    window->setBackgroundColor(UIColor::whiteColor());
    Ref<UIView> square = alloc<UIView>()->initWithFrame(CGRectMake(20, 20, 50, 50));
    square->setBackgroundColor(UIColor::redColor());
    window->addSubview(square);
    window->setHidden(NO);
    return window;
}

// A surface over memory of the caller's, as a device process's shared frame is, full of other pixels.
struct ForeignMemory {
    std::vector<unsigned char> bytes;
    Surface surface{nullptr, cairo_surface_destroy};

    ForeignMemory(cairo_format_t format, int width, int height) {
        const int stride = cairo_format_stride_for_width(format, width);
        bytes.assign(std::size_t(stride) * std::size_t(height), 0x5a);
        surface =
            adoptSurface(cairo_image_surface_create_for_data(bytes.data(), format, width, height, stride));
    }
};

} // namespace

// Every pixel of the caller's surface is the screen's, also where no window lies (black), whatever the memory
// held before; a surface that is not the screen's size and format is refused and left untouched.
TEST(RenderInto, TheCallersSurfaceGetsTheWholeScreenOrIsLeftAlone) {
    Ref<UIWindow> window = shownWindowWithASquare();
    const Renderer renderer(2);
    const Renderer::PixelSize size = renderer.screenPixels();
    ASSERT_GT(size.width, 600);

    ForeignMemory frame(CAIRO_FORMAT_ARGB32, size.width, size.height);
    ASSERT_TRUE(renderer.renderScreenInto(frame.surface.get()));
    EXPECT_TRUE(samePixels(frame.surface.get(), renderer.renderScreen().get()));
    EXPECT_GT(pixelAt(frame.surface.get(), 80, 80).red, 200);
    EXPECT_TRUE(pixelAt(frame.surface.get(), 700, 500).isDark()) << "beside the window the screen is black";

    struct Refused {
        const char* what;
        cairo_format_t format;
        int width;
        int height;
    };
    for (const Refused& refused :
         {Refused{"a point too narrow", CAIRO_FORMAT_ARGB32, size.width - 1, size.height},
          Refused{"scale 1's size", CAIRO_FORMAT_ARGB32, size.width / 2, size.height / 2},
          Refused{"RGB24", CAIRO_FORMAT_RGB24, size.width, size.height}}) {
        ForeignMemory other(refused.format, refused.width, refused.height);
        EXPECT_FALSE(renderer.renderScreenInto(other.surface.get())) << refused.what;
        EXPECT_TRUE(
            std::all_of(other.bytes.begin(), other.bytes.end(), [](unsigned char b) { return b == 0x5a; }))
            << refused.what << " was drawn into";
    }
}
