#include "tests/host/render/PixelProbe.h"
#include "tests/support/SupervisedDevice.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(samePixels(first.get(), second.get()));
    EXPECT_TRUE(samePixels(second.get(), third.get()));
}
