/*
 * Compresses a cairo image surface into JPEG or PNG bytes returned in a string, which is empty
 * when jpeg finds no pixels or PNG encoding fails.
 */
#include "sim/web/FrameEncoder.h"

#include "host/render/PngWriter.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace frameEncoder {

std::string jpeg(cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    if (!pixels || width <= 0 || height <= 0)
        return {};
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    // Starting from null and zero, libjpeg allocates the buffer and grows it as needed; destroying
    // the compressor does not release it, hence the free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = JDIMENSION(width);
    compressor.image_height = JDIMENSION(height);
    // cairo's ARGB32 lies in memory as B, G, R, A on this little-endian machine.
    compressor.input_components = 4;
    // Must be set before jpeg_set_defaults, which derives the file's colour space from it.
    compressor.in_color_space = JCS_EXT_BGRA;
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    compressor.dct_method = JDCT_IFAST;
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // Rows are stride bytes apart, which may exceed width times four: with a stride of 400,
        // row 2 starts at byte 800.
        JSAMPROW row = pixels + std::size_t(compressor.next_scanline) * std::size_t(stride);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    free(buffer);
    return bytes;
}

std::string png(cairo_surface_t* surface) {
    ErrorOr<std::string> bytes = encodePNG(surface);
    return bytes ? std::move(*bytes) : std::string();
}

} // namespace frameEncoder
