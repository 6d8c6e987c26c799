#include "host/render/PngWriter.h"

#include "host/foundation/ReplaceFile.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <png.h>
#include <vector>

namespace {

Error describe(const std::filesystem::path& path, const std::string& problem) {
    return Error{"cannot write " + path.string() + ": " + problem};
}

// Straight (not premultiplied) red, green, blue and, unless every pixel is opaque, alpha: what cairo's own
// writer stores, so a picture reads back the same.
struct Rows {
    std::vector<std::uint8_t> bytes;
    std::vector<png_bytep> pointers;
    bool opaque = true;
};

Rows straightRows(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    Rows rows;
    for (int y = 0; y < height && hasAlpha && rows.opaque; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < width && rows.opaque; ++x)
            rows.opaque = (row[x] >> 24) == 0xff;
    }
    const int channels = rows.opaque ? 3 : 4;
    rows.bytes.resize(std::size_t(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        std::uint8_t* out = rows.bytes.data() + std::size_t(y) * width * channels;
        for (int x = 0; x < width; ++x, out += channels) {
            const std::uint32_t pixel = row[x];
            const std::uint32_t alpha = rows.opaque ? 0xff : pixel >> 24;
            auto straight = [alpha](std::uint32_t c) {
                return std::uint8_t(alpha == 0 ? 0 : alpha == 0xff ? c : (c * 255 + alpha / 2) / alpha);
            };
            out[0] = straight((pixel >> 16) & 0xff);
            out[1] = straight((pixel >> 8) & 0xff);
            out[2] = straight(pixel & 0xff);
            if (channels == 4)
                out[3] = std::uint8_t(alpha);
        }
    }
    for (int y = 0; y < height; ++y)
        rows.pointers.push_back(rows.bytes.data() + std::size_t(y) * width * channels);
    return rows;
}

// libpng reports errors by longjmp, so nothing in here may need a destructor.
bool encode(std::FILE* file, int width, int height, Rows& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // A shot is written at every `shot` line and each frame of the live page: speed over size.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 rows.opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

ErrorOr<void> writePNG(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 &&
         cairo_image_surface_get_format(surface) != CAIRO_FORMAT_RGB24))
        return describe(path, "no picture to write");
    if (path.empty() || !path.has_filename())
        return describe(path, "not a file name");
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return describe(path, error.message());
    const int width = cairo_image_surface_get_width(surface),
              height = cairo_image_surface_get_height(surface);
    if (width <= 0 || height <= 0)
        return describe(path, "an empty picture");
    Rows rows = straightRows(surface);
    ErrorOr<void> written = replaceFile::with(path, [&](std::FILE* file) -> ErrorOr<void> {
        if (!encode(file, width, height, rows))
            return Error{"the PNG encoder failed"};
        return {};
    });
    if (!written)
        return describe(path, written.error());
    return {};
}
