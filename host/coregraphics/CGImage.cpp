#include "host/coregraphics/CGImage.h"

#include <cstring>

namespace {

struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

cairo_status_t readPNG(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writePNG(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<CGImage::Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::uint8_t unpremultiply(std::uint8_t value, std::uint8_t alpha) {
    if (alpha == 0)
        return 0;
    return static_cast<std::uint8_t>((value * 255 + alpha / 2) / alpha);
}

std::uint8_t premultiply(std::uint8_t value, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}

constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

} // namespace

Ref<CGImage> CGImage::decodePNG(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof pngSignature ||
        std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) != 0)
        return nullptr;
    ReadCursor cursor{bytes};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readPNG, &cursor);
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    cairo_surface_t* argb = decoded;
    if (cairo_image_surface_get_format(decoded) != CAIRO_FORMAT_ARGB32) {
        int width = cairo_image_surface_get_width(decoded);
        int height = cairo_image_surface_get_height(decoded);
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, decoded, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(decoded);
    }
    Ref<CGImage> premultiplied = fromSurface(argb);
    cairo_surface_destroy(argb);
    // A file's bitmap reads as stored: red, green, blue, alpha, straight.
    Bytes rgba(premultiplied->m_bytes.size());
    const Bytes& bgra = premultiplied->m_bytes;
    for (std::size_t i = 0; i + 3 < bgra.size(); i += 4) {
        std::uint8_t alpha = bgra[i + 3];
        rgba[i] = unpremultiply(bgra[i + 2], alpha);
        rgba[i + 1] = unpremultiply(bgra[i + 1], alpha);
        rgba[i + 2] = unpremultiply(bgra[i], alpha);
        rgba[i + 3] = alpha;
    }
    return make(premultiplied->m_width, premultiplied->m_height, Layout::RGBA, std::move(rgba));
}

Ref<CGImage> CGImage::fromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(surface);
    auto width = static_cast<std::size_t>(cairo_image_surface_get_width(surface));
    auto height = static_cast<std::size_t>(cairo_image_surface_get_height(surface));
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Bytes bytes(width * height * 4);
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(bytes.data() + row * width * 4, data + row * stride, width * 4);
    return make(width, height, Layout::PremultipliedBGRA, std::move(bytes));
}

Ref<CGImage> CGImage::make(std::size_t width, std::size_t height, Layout layout, Bytes bytes) {
    if (bytes.size() != width * height * 4)
        return nullptr;
    Ref<CGImage> image = alloc<CGImage>();
    image->m_width = width;
    image->m_height = height;
    image->m_layout = layout;
    image->m_bytes = std::move(bytes);
    return image;
}

CGImage::~CGImage() {
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

cairo_surface_t* CGImage::surface() const {
    if (m_surface)
        return m_surface;
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(m_width),
                                           static_cast<int>(m_height));
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(m_surface));
    for (std::size_t row = 0; row < m_height; ++row) {
        const std::uint8_t* in = m_bytes.data() + row * m_width * 4;
        unsigned char* out = data + row * stride;
        for (std::size_t x = 0; x < m_width * 4; x += 4) {
            if (m_layout == Layout::PremultipliedBGRA) {
                std::memcpy(out + x, in + x, 4);
                continue;
            }
            std::uint8_t alpha = in[x + 3];
            out[x] = premultiply(in[x + 2], alpha);
            out[x + 1] = premultiply(in[x + 1], alpha);
            out[x + 2] = premultiply(in[x], alpha);
            out[x + 3] = alpha;
        }
    }
    cairo_surface_mark_dirty(m_surface);
    return m_surface;
}

CGImage::Bytes CGImage::pngData() const {
    Bytes out;
    cairo_surface_write_to_png_stream(surface(), writePNG, &out);
    return out;
}

bool CGImage::hasSamePixels(const CGImage& other) const {
    if (this == &other)
        return m_width > 0 && m_height > 0;
    if (m_width != other.m_width || m_height != other.m_height || m_width == 0 || m_height == 0)
        return false;
    if (m_layout == Layout::PremultipliedBGRA && other.m_layout == Layout::PremultipliedBGRA)
        return m_bytes == other.m_bytes;
    cairo_surface_t* mine = surface();
    cairo_surface_t* theirs = other.surface();
    const auto length = std::size_t(cairo_image_surface_get_stride(mine)) * m_height;
    return std::memcmp(cairo_image_surface_get_data(mine), cairo_image_surface_get_data(theirs), length) == 0;
}

TRIVELA_CLASS(CGImage, [](ClassBuilder<CGImage>&) {});
