/*
 * Lets tests compare what was painted with plain colour values: pixelAt takes a stored
 * premultiplied pixel back to the colour it was drawn with, while samePixels compares two whole
 * surfaces byte for byte.
 */
#pragma once

#include <cairo.h>
#include <cstdint>
#include <cstring>
#include <ostream>

// One pixel of an ARGB32 surface, unpremultiplied, each component 0 to 255.
struct Pixel {
    int red = 0;
    int green = 0;
    int blue = 0;
    int alpha = 0;

    bool isClear() const { return alpha == 0; }
    // A sum below 300 means the channels average under 100.
    bool isDark() const { return alpha > 128 && red + green + blue < 3 * 100; }
    friend std::ostream& operator<<(std::ostream& out, const Pixel& p) {
        return out << "rgba(" << p.red << ", " << p.green << ", " << p.blue << ", " << p.alpha << ")";
    }
};

// Reads the pixel at device coordinates; outside the surface it reads as clear.
inline Pixel pixelAt(cairo_surface_t* surface, int x, int y) {
    // cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface);
    if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(surface) ||
        y >= cairo_image_surface_get_height(surface))
        return {};
    const auto* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
    const int alpha = int(argb >> 24);
    if (alpha == 0)
        return {};
    // Adding alpha / 2 rounds to the nearest value: 64 stored under alpha 128 becomes (64 * 255 +
    // 64) / 128 = 128. Alpha 0 has returned already, so the division is defined.
    auto unpremultiply = [&](int shift) { return (int((argb >> shift) & 0xff) * 255 + alpha / 2) / alpha; };
    return {unpremultiply(16), unpremultiply(8), unpremultiply(0), alpha};
}

// The same size and the same bytes in every pixel.
inline bool samePixels(cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int height = cairo_image_surface_get_height(a);
    return height == cairo_image_surface_get_height(b) &&
           cairo_image_surface_get_stride(a) == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       std::size_t(cairo_image_surface_get_stride(a)) * std::size_t(height)) == 0;
}
