#pragma once

#include "host/render/Surface.h"

#include <cstdint>
#include <random>

// Premultiplied ARGB32 pixels of every kind: opaque, translucent, clear, sharp steps between neighbours. The
// same size gives the same pixels.
inline Surface premultipliedNoise(int width, int height) {
    Surface image = adoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::mt19937 random(unsigned(width * 31 + height));
    unsigned char* data = cairo_image_surface_get_data(image.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * cairo_image_surface_get_stride(image.get()));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = random() % 4 == 0 ? 255 : random() % 256;
            const std::uint32_t r = random() % (alpha + 1), g = random() % (alpha + 1),
                                b = random() % (alpha + 1);
            row[x] = alpha << 24 | r << 16 | g << 8 | b;
        }
    }
    cairo_surface_mark_dirty(image.get());
    return image;
}
