/*
 * Checks the memory through which a device process hands its drawn frames to the supervisor. The
 * first tests work on SharedFrame directly: two mappings of one memory file see the same bytes,
 * and `adopt` takes only a file of the right size sealed against resizing. The later ones run a
 * whole device and hold on to frames while it draws more, comparing copies of their pixels to show
 * that a held frame does not change.
 */
#include "sim/supervisor/SharedFrame.h"

#include "tests/support/SupervisedDevice.h"

#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <vector>

namespace {

FileDescriptor copyOf(const SharedFrame& frame) {
    // A second descriptor for the same memory, so that each SharedFrame owns and closes its own.
    return FileDescriptor(fcntl(frame.fd(), F_DUPFD_CLOEXEC, 0));
}

FileDescriptor memoryFile(std::size_t size, int seals) {
    FileDescriptor fd(memfd_create("test", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The size must be set before the seals, because F_SEAL_GROW would make this ftruncate fail.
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
    std::optional<SharedFrame> process = SharedFrame::adopt(copyOf(*supervisors));
    ASSERT_TRUE(process);
    // The last five bytes show that both mappings reach the full capacity.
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
    // The right size without seals, with one seal missing, and both seals on a file of 4096 bytes:
    // each lacks one thing that the last, accepted file has.
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, 0)));
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, F_SEAL_GROW)));
    EXPECT_FALSE(SharedFrame::adopt(memoryFile(4096, sizeSeals)));
    EXPECT_TRUE(SharedFrame::adopt(memoryFile(SharedFrame::capacity, sizeSeals)));
}

namespace {

std::string pixelsOf(const Surface& frame) {
    const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(frame.get())) *
                              std::size_t(cairo_image_surface_get_height(frame.get()));
    // Copies the bytes with an explicit length, as pixels may contain zeros; the copy stays valid
    // whatever happens to the surface.
    return {reinterpret_cast<const char*>(cairo_image_surface_get_data(frame.get())), bytes};
}

} // namespace

// The supervisor lends a part of the shared frame again only once nobody holds its frame: a frame kept
// across the next one still shows what it showed.
TEST(SharedFrame, AFrameKeptByItsCallerIsNotOverwrittenByTheNext) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5");
    Supervisor& supervisor = device.supervisor();
    Surface before = supervisor.frame(1);
    const std::string kept = pixelsOf(before);
    ASSERT_FALSE(kept.empty());
    device.run("tap-item\nwait 1");
    Surface open = supervisor.frame(1);
    // `before` is still held, so the new frame has to lie at another address.
    EXPECT_NE(cairo_image_surface_get_data(open.get()), cairo_image_surface_get_data(before.get()));
    EXPECT_EQ(pixelsOf(before), kept);
    EXPECT_NE(pixelsOf(open), kept);
}

// Held frames fill the shared frame: the next ones come through the socket, and none overwrites another.
// A frame outlives the process that drew it (a respring) and its memory.
TEST(SharedFrame, FramesHeldPastTheSharedFramesRoomOrTheirProcessStayAsTheyWere) {
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5");
    std::vector<Surface> held;
    // This frame is a temporary and is let go at the end of the statement, so it takes no room
    // from the held ones.
    const std::size_t frameBytes = pixelsOf(device.supervisor().frame(1)).size();
    ASSERT_GT(frameBytes, 0u);
    // Goes two frames past what can fit: with room for three whole frames, the index runs from 0
    // to 4 and five are held.
    for (std::size_t frame = 0; frame <= SharedFrame::capacity / frameBytes + 1; ++frame) {
        device.run("badge com.apple.Maps " + std::to_string(frame + 1));
        held.push_back(device.supervisor().frame(1));
    }
    // Copied only once all frames are held, so a frame that overwrote its neighbour would show up
    // as two equal copies.
    std::vector<std::string> kept;
    for (const Surface& frame : held)
        kept.push_back(pixelsOf(frame));
    for (std::size_t frame = 1; frame < kept.size(); ++frame)
        EXPECT_NE(kept[frame], kept[frame - 1]) << "frame " << frame << " shows its own badge";
    device.run("respring\nwait 2");
    EXPECT_EQ(pixelsOf(device.supervisor().frame(1)).size(), frameBytes);
    for (std::size_t frame = 0; frame < held.size(); ++frame)
        EXPECT_EQ(pixelsOf(held[frame]), kept[frame]) << "frame " << frame;
}
