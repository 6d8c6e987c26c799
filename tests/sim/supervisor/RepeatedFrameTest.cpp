#include "tests/support/SupervisedDevice.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

bool sameFrameBytes(cairo_surface_t* a, cairo_surface_t* b) {
    const int height = cairo_image_surface_get_height(a), stride = cairo_image_surface_get_stride(a);
    return height == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       std::size_t(stride) * std::size_t(height)) == 0;
}

} // namespace

// The frames the live page asks for while the device's clock stands still show the same pixels: the first
// frame after the panel opened (its blur painted from the small copy) and the next ones (from the kept
// raster) once differed in one pixel of the panel's rounded corner.
TEST(RepeatedFrame, FramesAtOneVirtualTimeAreTheSame) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5\ntap-item\nwait 1");
    Supervisor& supervisor = device.supervisor();
    const Surface first = supervisor.frame(1);
    const Surface second = supervisor.frame(1);
    const Surface third = supervisor.frame(1);
    EXPECT_TRUE(sameFrameBytes(first.get(), second.get()));
    EXPECT_TRUE(sameFrameBytes(second.get(), third.get()));
}
