#include "sim/expect/PictureFile.h"

#include "host/foundation/RegularFile.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t maxBytes = 64 * 1024 * 1024;
constexpr std::uint64_t maxPixels = 16'000'000;
constexpr unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint64_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The header chunk comes first in every PNG file: its width and height, before anything is decoded.
bool hasPictureHeader(const std::string& bytes) {
    constexpr std::size_t headerEnd = sizeof signature + 16;
    return bytes.size() >= headerEnd && std::memcmp(bytes.data(), signature, sizeof signature) == 0 &&
           bytes.compare(12, 4, "IHDR") == 0 && bigEndian32(bytes, 16) * bigEndian32(bytes, 20) <= maxPixels;
}

struct Cursor {
    const std::string& bytes;
    std::size_t offset = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<Cursor*>(closure);
    if (cursor->bytes.size() - cursor->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

ErrorOr<Surface> readPicture(const std::filesystem::path& path) {
    ErrorOr<std::string> bytes = readRegularFile(path, maxBytes);
    if (!bytes)
        return Error{bytes.error()};
    if (!hasPictureHeader(*bytes))
        return Error{"is not a PNG picture of at most 16 million pixels"};
    Cursor cursor{*bytes};
    Surface picture = adoptSurface(cairo_image_surface_create_from_png_stream(readChunk, &cursor));
    if (const cairo_status_t status = cairo_surface_status(picture.get()); status != CAIRO_STATUS_SUCCESS)
        return Error{std::string("cannot be decoded: ") + cairo_status_to_string(status)};
    return picture;
}
