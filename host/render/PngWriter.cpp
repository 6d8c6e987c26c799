#include "host/render/PngWriter.h"

#include "host/foundation/ReplaceFile.h"

#include <cstdint>
#include <cstring>
#include <isa-l/igzip_lib.h>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>
#include <zlib.h>

namespace {

constexpr std::uint8_t upFilter = 2;

// Bytes that are written before they are read: no pass to clear them first.
struct Buffer {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
};

Buffer bufferOf(std::size_t size) {
    return {std::make_unique_for_overwrite<std::uint8_t[]>(size), size};
}

// Each byte of a less each byte of b, modulo 256, four at once.
std::uint32_t byteDifferences(std::uint32_t a, std::uint32_t b) {
    return ((a | 0x80808080u) - (b & 0x7f7f7f7fu)) ^ ((a ^ ~b) & 0x80808080u);
}

// The image data of an opaque picture straight from cairo's pixels (B, G, R, A in memory): each row behind
// its filter byte, as R, G, B differences to the row above. Unless the surface has no alpha, the rows are
// given up at the first that is not opaque: answers whether all were.
bool opaqueRows(const unsigned char* data, int width, int height, int stride, bool noAlpha,
                std::uint8_t* out) {
    const std::vector<std::uint32_t> none(std::size_t(width), 0);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        const auto* above =
            y == 0 ? none.data()
                   : reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y - 1) * stride);
        std::uint32_t alpha = 0xff000000u;
        *out++ = upFilter;
        for (int x = 0; x < width; ++x, out += 3) {
            alpha &= row[x];
            const std::uint32_t difference = byteDifferences(row[x], above[x]);
            out[0] = std::uint8_t(difference >> 16);
            out[1] = std::uint8_t(difference >> 8);
            out[2] = std::uint8_t(difference);
        }
        if (!noAlpha && alpha != 0xff000000u)
            return false;
    }
    return true;
}

// One row of cairo's premultiplied pixels as PNG's straight R, G, B, A.
void straightRow(const std::uint32_t* row, int width, std::uint8_t* out) {
    for (int x = 0; x < width; ++x, out += 4) {
        const std::uint32_t pixel = row[x], alpha = pixel >> 24;
        auto straight = [alpha](std::uint32_t c) {
            return std::uint8_t(alpha == 0 ? 0 : alpha == 0xff ? c : (c * 255 + alpha / 2) / alpha);
        };
        out[0] = straight((pixel >> 16) & 0xff);
        out[1] = straight((pixel >> 8) & 0xff);
        out[2] = straight(pixel & 0xff);
        out[3] = std::uint8_t(alpha);
    }
}

// The same with alpha, straight: each row behind its filter byte as R, G, B, A differences to the row above.
void translucentRows(const unsigned char* data, int width, int height, int stride, std::uint8_t* out) {
    const std::size_t rowBytes = std::size_t(width) * 4;
    std::vector<std::uint8_t> above(rowBytes, 0), current(rowBytes);
    for (int y = 0; y < height; ++y) {
        straightRow(reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride), width,
                    current.data());
        *out++ = upFilter;
        for (std::size_t i = 0; i < rowBytes; ++i)
            *out++ = std::uint8_t(current[i] - above[i]);
        above.swap(current);
    }
}

// A zlib stream, as PNG's image data is; nothing when the encoder fails.
std::optional<Buffer> deflated(const Buffer& input) {
    auto stream = std::make_unique<isal_zstream>();
    isal_deflate_stateless_init(stream.get());
    Buffer levelBuffer = bufferOf(ISAL_DEF_LVL1_DEFAULT);
    stream->level = 1;
    stream->level_buf = levelBuffer.bytes.get();
    stream->level_buf_size = std::uint32_t(levelBuffer.size);
    stream->gzip_flag = IGZIP_ZLIB;
    stream->end_of_stream = 1;
    stream->flush = NO_FLUSH;
    // Room for stored blocks, which the encoder falls back to for data that does not compress.
    Buffer output = bufferOf(input.size + input.size / 1024 + 1024);
    stream->next_in = input.bytes.get();
    stream->avail_in = std::uint32_t(input.size);
    stream->next_out = output.bytes.get();
    stream->avail_out = std::uint32_t(output.size);
    if (isal_deflate_stateless(stream.get()) != COMP_OK)
        return std::nullopt;
    output.size = stream->total_out;
    return output;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift : {24, 16, 8, 0})
        out.push_back(char((value >> shift) & 0xff));
}

void appendChunk(std::string& out, const char* type, std::string_view data) {
    appendBigEndian(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.append(type, 4);
    out.append(data);
    const auto* checked = reinterpret_cast<const Bytef*>(out.data() + start);
    appendBigEndian(out, std::uint32_t(crc32_z(crc32(0, nullptr, 0), checked, out.size() - start)));
}

// Past this the 32-bit sizes of the compressor and of a chunk no longer hold.
constexpr std::size_t maxImageBytes = std::size_t(1) << 30;

} // namespace

ErrorOr<std::string> encodePNG(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24))
        return Error{"no picture to write"};
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (width <= 0 || height <= 0 || !data)
        return Error{"an empty picture"};
    // Room for four channels; an opaque picture (a screen always is) takes three.
    if ((std::size_t(width) * 4 + 1) * std::size_t(height) > maxImageBytes)
        return Error{"a picture too large for one PNG file"};
    Buffer rows = bufferOf((std::size_t(width) * 4 + 1) * std::size_t(height));
    const bool noAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24;
    const bool allOpaque = opaqueRows(data, width, height, stride, noAlpha, rows.bytes.get());
    rows.size = (std::size_t(width) * (allOpaque ? 3 : 4) + 1) * std::size_t(height);
    if (!allOpaque)
        translucentRows(data, width, height, stride, rows.bytes.get());
    std::optional<Buffer> compressed = deflated(rows);
    if (!compressed)
        return Error{"the PNG encoder failed"};

    constexpr std::uint8_t rgb = 2, rgba = 6;
    std::string header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    // 8 bits a channel; deflate, the basic filters, no interlacing.
    header += {char(8), char(allOpaque ? rgb : rgba), char(0), char(0), char(0)};
    std::string png = "\x89PNG\r\n\x1a\n";
    png.reserve(compressed->size + 64);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", {reinterpret_cast<const char*>(compressed->bytes.get()), compressed->size});
    appendChunk(png, "IEND", {});
    return png;
}

ErrorOr<void> writePNG(cairo_surface_t* surface, const std::filesystem::path& path) {
    auto describe = [&](const std::string& problem) {
        return Error{"cannot write " + path.string() + ": " + problem};
    };
    ErrorOr<std::string> png = encodePNG(surface);
    if (!png)
        return describe(png.error());
    if (path.empty() || !path.has_filename())
        return describe("not a file name");
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return describe(error.message());
    if (ErrorOr<void> written = replaceFile::withBytes(path, *png); !written)
        return describe(written.error());
    return {};
}
