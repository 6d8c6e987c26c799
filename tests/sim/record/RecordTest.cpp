/*
 * Drives a simulated device with script lines to record its screen as an animated WebP, then
 * decodes the file with libwebp to check its frame count, width and motion. Another test gives
 * `record` unusable numbers and targets and expects an error from each. Folder names carry the
 * process id, so test processes running at once do not share files.
 */
#include "tests/support/SourceTree.h"
#include "tests/support/SupervisedDevice.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>
#include <webp/demux.h>

namespace fs = std::filesystem;

namespace {

struct Clip {
    int frames = 0;
    int lastTimestamp = 0;
    int width = 0;
    bool framesDiffer = false;
};

Clip decode(const fs::path& path) {
    const std::string bytes = fileText(path);
    WebPData data{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    WebPAnimDecoderOptionsInit(&options);
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    Clip clip;
    // Bytes that are not an animation give a Clip with zero frames, which fails the caller's frame
    // count.
    if (!decoder)
        return clip;
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    clip.width = int(info.canvas_width);
    std::string first;
    while (WebPAnimDecoderHasMoreFrames(decoder)) {
        uint8_t* pixels = nullptr;
        WebPAnimDecoderGetNext(decoder, &pixels, &clip.lastTimestamp);
        // The pixels belong to the decoder, which reuses them for the next frame, so each frame is
        // copied; the default canvas has four bytes per pixel.
        std::string frame(reinterpret_cast<char*>(pixels),
                          std::size_t(info.canvas_width) * info.canvas_height * 4);
        if (clip.frames++ == 0)
            first = frame;
        clip.framesDiffer = clip.framesDiffer || frame != first;
    }
    WebPAnimDecoderDelete(decoder);
    return clip;
}

} // namespace

// The panel opening over half a second at 20 frames a second: ten frames on the virtual clock, the clock
// moved on by the clip's length, and the frames show the animation (they are not all one picture).
TEST(Record, AClipHoldsAFrameForEachStepOfVirtualTime) {
    const fs::path folder = fs::path(testing::TempDir()) / ("record-" + std::to_string(getpid()));
    // Removed and not made again, so `record` itself has to create the folder.
    fs::remove_all(folder);
    SupervisedDevice device;
    device.run("boot\nsettings {\"enable\": true}\nwait 1.5\ntap-item");
    // Read after the setup lines, because their `wait 1.5` moves the same clock.
    const double start = device.supervisor().now();
    device.run("record " + (folder / "panel.webp").string() + " 0.5 20");
    EXPECT_DOUBLE_EQ(device.supervisor().now() - start, 0.5);
    const Clip clip = decode(folder / "panel.webp");
    EXPECT_EQ(clip.frames, 10);
    EXPECT_EQ(clip.width, 768);
    EXPECT_TRUE(clip.framesDiffer);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1) << "no temporary file is left";
    fs::remove_all(folder);
}

TEST(Record, BadArgumentsAndATargetThatIsNotAFileAreRefused) {
    const fs::path folder = fs::path(testing::TempDir()) / ("record-bad-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "taken.webp");
    // The link dangles, so elsewhere.webp can only appear if the recording is written through it.
    fs::create_symlink(folder / "elsewhere.webp", folder / "link.webp");
    SupervisedDevice device;
    device.run("boot");
    for (const std::string line : {"record a.webp 0", "record a.webp 61", "record a.webp 1 0",
                                   "record a.webp 1 61", "record a.webp soon", "record a.webp"})
        EXPECT_NE(device.error(line), "") << line;
    EXPECT_NE(device.error("record " + (folder / "taken.webp").string() + " 0.1"), "");
    EXPECT_TRUE(fs::is_directory(folder / "taken.webp"));
    EXPECT_NE(device.error("record " + (folder / "link.webp").string() + " 0.1"), "");
    EXPECT_FALSE(fs::exists(folder / "elsewhere.webp")) << "a link is never followed";
    fs::remove_all(folder);
}
