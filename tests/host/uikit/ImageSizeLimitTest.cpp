/*
 * Builds PNG files byte by byte and checks how the image loader treats sizes and headers it must
 * refuse. The helpers put together a header, compressed rows and an end marker, each wrapped as a
 * checksummed chunk, so a test can claim any size or overwrite one chosen byte. Every test writes
 * its bytes into a device root first and then loads them by device path. A bad header or too many
 * pixels gives no image, while broken pixel data still gives an image of the stated size.
 */
#include "host/foundation/DeviceFileSystem.h"
#include "host/uikit/UIImage.h"
#include "tests/support/DeviceRoot.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// PNG stores its integers with the highest byte first, so 40 becomes 00 00 00 28 whatever the
// host's byte order.
void appendBigEndian(std::string& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char((value >> shift) & 0xFF);
}

// A chunk is length, type, data and checksum. The length counts the data alone, but the checksum
// covers the type and the data together, hence the joined string.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, std::uint32_t(data.size()));
    std::string typed = type + data;
    png += typed;
    appendBigEndian(
        png, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

// A black one-bit greyscale PNG: a file of a few kilobytes that decodes to width x height pixels.
std::string blackPNG(std::uint32_t width, std::uint32_t height) {
    std::string header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // The length of 5 is needed because the literal holds zero bytes, and the string would
    // otherwise stop at the first one.
    header += std::string("\x01\x00\x00\x00\x00", 5); // depth 1, greyscale, deflate, no filter, no interlace
    // One filter byte, then eight pixels to a byte, rounded up: a width of 40 takes 1 + 5 = 6
    // bytes, so 30 rows take 180.
    std::size_t rowBytes = 1 + (width + 7) / 8;
    // Zero serves twice here: as the filter byte it means no filter, and as pixel bits it means
    // black.
    std::string rows(rowBytes * height, '\0');
    // The worst-case size goes in as the buffer's capacity, and compress2 replaces it with the
    // number of bytes written, to which the buffer is then cut.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(rows.data()), uLong(rows.size()), 9);
    packed.resize(packedSize);
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

struct ImageSize {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool readable;
};

class ImageSizeLimit : public ::testing::TestWithParam<ImageSize> {};

// A small file could claim a huge bitmap: 16,000 x 16,000 cost 2 GB and 14 s at every load. Images over
// 16 million pixels now read as unreadable, before anything is decoded.
TEST_P(ImageSizeLimit, RefusesImagesOverSixteenMillionPixels) {
    DeviceRoot root;
    root.writeBytes("/icons/icon.png", blackPNG(GetParam().width, GetParam().height));
    Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/icon.png");
    EXPECT_EQ(image != nullptr, GetParam().readable);
    if (image) {
        // Size is in points, which equal the file's pixels here because the image has a scale of
        // 1.
        EXPECT_EQ(image->size().width, GetParam().width);
    }
}

// The limit is on the product, not on a side: 4001 x 4000 is 16,004,000, and a column one pixel
// wide fails at 16,000,001. The screen-sized image has 3,145,728 pixels and passes.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageSizeLimit,
                         ::testing::Values(ImageSize{"Small", 40, 30, true},
                                           ImageSize{"IPadScreen", 2048, 1536, true},
                                           ImageSize{"JustOver", 4001, 4000, false},
                                           ImageSize{"OneTallColumn", 1, 16000001, false},
                                           ImageSize{"SixteenThousandSquare", 16000, 16000, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header's fields are checked when the file is read; the pixels only when first drawn.
TEST(DamagedImageFile, AHeaderLibpngWouldRefuseGivesNil) {
    struct Case {
        const char* name;
        std::size_t field; // counted from the start of the header's data
        char value;
    };
    const Case cases[] = {{"zero width", 3, 0},
                          {"unknown colour type", 9, 5},
                          {"grey of depth 3", 8, 3},
                          {"unknown compression", 10, 1},
                          {"unknown interlace", 12, 2}};
    for (const Case& c : cases) {
        DeviceRoot root;
        std::string png = blackPNG(40, 30);
        // The header's data starts at byte 16, after 8 bytes of signature, 4 of length and 4 of
        // type. Field 3 is the lowest byte of the width, so clearing it turns 40 into 0.
        png[16 + c.field] = c.value;
        root.writeBytes("/icons/icon.png", png);
        EXPECT_FALSE(UIImage::imageWithContentsOfFile("/icons/icon.png")) << c.name;
    }
}

TEST(DamagedImageFile, DamagedDataDrawsTransparentAtTheHeadersSize) {
    DeviceRoot root;
    std::string png = blackPNG(40, 30);
    // Steps over the four letters of the type to the first byte of compressed data.
    const std::size_t data = png.find("IDAT") + 4;
    // The damage covers the start of the zlib stream, where 0xA5 names no valid compression
    // method, so decoding fails before the first row.
    for (std::size_t i = data; i < data + 8; ++i)
        png[i] = char(0xA5);
    root.writeBytes("/icons/icon.png", png);
    Ref<UIImage> image = UIImage::imageWithContentsOfFile("/icons/icon.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), CGSizeMake(40, 30));
    const CGImage::Bytes& pixels = image->CGImage()->bytes();
    // 40 x 30 pixels of four bytes make 4800, and every one of them must be zero, which is
    // transparent black.
    ASSERT_EQ(pixels.size(), 40u * 30 * 4);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), std::ptrdiff_t(pixels.size()));
}

} // namespace
