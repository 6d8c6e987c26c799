/*
 * Reads a PNG's header and first row from memory through libpng, then converts that row to cairo's
 * pixel form. pngFirstRow owns the libpng structures and the buffers, while readFirstRow makes the
 * reading calls under a setjmp, so a failure returns to where everything can still be released.
 */
#include "host/coregraphics/PNGFirstRow.h"

#include "host/coregraphics/Premultiply.h"

#include <csetjmp>
#include <cstring>
#include <png.h>

namespace {

struct Source {
    std::span<const std::uint8_t> file;
    std::size_t offset;
};

void readFromFile(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->file.size() - source->offset < length)
        png_error(png, "cut short");
    std::memcpy(out, source->file.data() + source->offset, length);
    source->offset += length;
}

// libpng reports through these; a failure jumps back to the setjmp below, quietly.
void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignore(png_structp, png_const_charp) {}

void toPremultipliedARGB(const std::vector<std::uint8_t>& raw, int channels, std::vector<std::uint8_t>& row) {
    const std::size_t width = raw.size() / std::size_t(channels);
    row.resize(width * 4);
    for (std::size_t x = 0; x < width; ++x) {
        const std::uint8_t* in = raw.data() + x * std::size_t(channels);
        // RGB files are opaque, and at alpha 255 premultiply returns the value unchanged.
        const std::uint8_t alpha = channels == 4 ? in[3] : 255;
        const std::uint32_t pixel = std::uint32_t(alpha) << 24 |
                                    std::uint32_t(premultiply(in[0], alpha)) << 16 |
                                    std::uint32_t(premultiply(in[1], alpha)) << 8 | premultiply(in[2], alpha);
        // Cairo keeps a pixel as one 32-bit word in the machine's byte order, so the word is
        // copied whole.
        std::memcpy(row.data() + x * 4, &pixel, 4);
    }
}

// Only plain C objects live across the setjmp: a jump back skips no destructor.
bool readFirstRow(png_structp png, png_infop info, Source& source, std::vector<std::uint8_t>& raw,
                  int& channels) {
    // Must be set before the first read. A failure comes back here with a nonzero value.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &source, readFromFile);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    // These files would need more than a plain premultiply to match the decoded surface, so they
    // are left to the full decoding.
    if (png_get_bit_depth(png, info) != 8 || png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        png_get_valid(png, info, PNG_INFO_tRNS) ||
        (type != PNG_COLOR_TYPE_RGB && type != PNG_COLOR_TYPE_RGB_ALPHA))
        return false;
    channels = type == PNG_COLOR_TYPE_RGB ? 3 : 4;
    // Ensures that the row holds exactly the channels toPremultipliedARGB will step through.
    if (png_get_rowbytes(png, info) != std::size_t(png_get_image_width(png, info)) * std::size_t(channels))
        return false;
    raw.resize(png_get_rowbytes(png, info));
    png_read_row(png, raw.data(), nullptr);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>> pngFirstRow(std::span<const std::uint8_t> file) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (!png)
        return std::nullopt;
    png_infop info = png_create_info_struct(png);
    Source source{file, 0};
    std::vector<std::uint8_t> raw;
    int channels = 0;
    const bool read = info && readFirstRow(png, info, source, raw, channels);
    // Runs whether or not the row was read, and before the early return, so libpng's structures
    // are released on both paths.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read)
        return std::nullopt;
    std::vector<std::uint8_t> row;
    toPremultipliedARGB(raw, channels, row);
    return row;
}
