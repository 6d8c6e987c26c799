#include "sim/supervisor/LentFrames.h"

#include <gtest/gtest.h>

namespace {

constexpr int side = 16; // a 16 x 16 frame: 1 KB
constexpr std::size_t frameBytes = side * side * 4;

LentFrames lentFrames() {
    std::optional<SharedFrame> memory = SharedFrame::make();
    EXPECT_TRUE(memory);
    return LentFrames(std::make_shared<SharedFrame>(std::move(*memory)));
}

Surface lend(LentFrames& frames, std::size_t bytes = frameBytes, int height = side) {
    return frames.lend(frames.nextPart(bytes), side, height, side * 4);
}

std::size_t offsetOf(const Surface& frame, const Surface& first) {
    return std::size_t(cairo_image_surface_get_data(frame.get()) - cairo_image_surface_get_data(first.get()));
}

} // namespace

// A part held by a caller is never offered again until it is let go; the lowest free part with room comes
// first, so small frames stay together and leave room for a large one.
TEST(LentFrames, APartIsOfferedOnlyOnceNobodyHoldsItsFrame) {
    LentFrames frames = lentFrames();
    EXPECT_EQ(frames.nextPart(frameBytes).offset, 0u);
    EXPECT_EQ(frames.nextPart(frameBytes).room, SharedFrame::capacity);
    Surface first = lend(frames);
    ASSERT_TRUE(first);
    Surface second = lend(frames);
    Surface third = lend(frames, 4 * frameBytes, 4 * side);
    EXPECT_EQ(offsetOf(second, first), frameBytes);
    EXPECT_EQ(offsetOf(third, first), 2 * frameBytes);

    EXPECT_EQ(frames.nextPart(0).offset, 6 * frameBytes) << "a frame of unknown size gets the largest part";

    second.reset(); // the part between the first and the third is free again
    EXPECT_EQ(frames.nextPart(frameBytes).offset, frameBytes);
    EXPECT_EQ(frames.nextPart(frameBytes).room, frameBytes);
    EXPECT_EQ(frames.nextPart(2 * frameBytes).offset, 6 * frameBytes);
    first.reset();
    third.reset();
    EXPECT_EQ(frames.nextPart(frameBytes).offset, 0u);
    EXPECT_EQ(frames.nextPart(frameBytes).room, SharedFrame::capacity);
}

TEST(LentFrames, AFrameThatDoesNotFitItsPartIsNotLent) {
    LentFrames frames = lentFrames();
    const LentFrames::Part small{0, frameBytes - 4};
    EXPECT_FALSE(frames.lend(small, side, side, side * 4)) << "larger than its part";
    EXPECT_FALSE(frames.lend({0, frameBytes}, side, side, side * 4 - 4))
        << "a stride too short for its width";
    EXPECT_FALSE(frames.lend({SharedFrame::capacity, frameBytes}, side, side, side * 4))
        << "beyond the memory";
    EXPECT_FALSE(frames.lend({0, frameBytes}, 0, side, 0)) << "no pixels";
    EXPECT_EQ(frames.nextPart(frameBytes).room, SharedFrame::capacity) << "nothing was lent";
}

// The memory stays mapped while a frame lent from it lives, after its process and its bookkeeping are gone.
TEST(LentFrames, ALentFrameOutlivesItsMemorysOwner) {
    Surface frame = adoptSurface(nullptr);
    {
        LentFrames frames = lentFrames();
        frame = lend(frames);
    }
    ASSERT_TRUE(frame);
    unsigned char* pixels = cairo_image_surface_get_data(frame.get());
    pixels[frameBytes - 1] = 0x5a;
    EXPECT_EQ(pixels[frameBytes - 1], 0x5a);
}
