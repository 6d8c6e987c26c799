#include "sim/supervisor/SharedFrame.h"

#include "tests/support/SupervisedDevice.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>

namespace {

FileDescriptor copyOf(const SharedFrame& frame) {
    return FileDescriptor(fcntl(frame.fd(), F_DUPFD_CLOEXEC, 0));
}

FileDescriptor memoryFile(std::size_t size, int seals) {
    FileDescriptor fd(memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    EXPECT_EQ(ftruncate(fd.get(), off_t(size)), 0);
    if (seals) {
        EXPECT_EQ(fcntl(fd.get(), F_ADD_SEALS, seals), 0);
    }
    return fd;
}

} // namespace

TEST(SharedFrame, WhatTheProcessWritesTheSupervisorReadsAndCannotBeResized) {
    std::optional<SharedFrame> supervisors = SharedFrame::make();
    ASSERT_TRUE(supervisors);
    EXPECT_EQ(supervisors->writableData(), nullptr);
    std::optional<SharedFrame> process = SharedFrame::adopt(copyOf(*supervisors));
    ASSERT_TRUE(process);
    std::memcpy(process->writableData() + SharedFrame::capacity - 5, "pixel", 5);
    EXPECT_EQ(std::memcmp(supervisors->data() + SharedFrame::capacity - 5, "pixel", 5), 0);
    // A process that shrank the file would fault the supervisor's reads of its mapping.
    EXPECT_NE(ftruncate(process->fd(), 0), 0);
    EXPECT_NE(ftruncate(process->fd(), off_t(SharedFrame::capacity) * 2), 0);
}

TEST(SharedFrame, ADescriptorThatIsNotASealedFrameIsRefused) {
    const int sizeSeals = F_SEAL_SHRINK | F_SEAL_GROW;
    EXPECT_FALSE(SharedFrame::adopt(FileDescriptor()));
    EXPECT_FALSE(SharedFrame::adopt(FileDescriptor(open("/dev/null", O_RDWR | O_CLOEXEC))));
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, 0)));
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, F_SEAL_GROW)));
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(4096, sizeSeals)));
    EXPECT_TRUE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, sizeSeals)));
}

// The supervisor uses a frame's surface again only once nobody holds it: a frame kept across the next one
// still shows what it showed.
TEST(SharedFrame, AFrameKeptByItsCallerIsNotOverwrittenByTheNext) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5");
    Supervisor& supervisor = device.supervisor();
    Surface before = supervisor.frame(1);
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(before.get())) *
                              std::size_t(cairo_image_surface_get_height(before.get()));
    ASSERT_GT(bytes, 0u);
    const std::string kept(reinterpret_cast<const char*>(cairo_image_surface_get_data(before.get())), bytes);
    device.run("tap-item\nwait 1");
    Surface open = supervisor.frame(1);
    EXPECT_NE(cairo_image_surface_get_data(open.get()), cairo_image_surface_get_data(before.get()));
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(before.get()), kept.data(), bytes), 0);
    EXPECT_NE(std::memcmp(cairo_image_surface_get_data(open.get()), kept.data(), bytes), 0);
}
