#pragma once

#include "host/runtime/Runtime.h"

#include <cairo.h>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// A bitmap: 8 bits per component, four components per pixel. Decoded files keep their bytes as stored
// (red, green, blue, alpha, not premultiplied); images drawn in a context keep the context's layout
// (blue, green, red, alpha in memory, premultiplied), as on the device. An image of a PNG file knows its
// size from the file's header and decodes its pixels only when they are first needed, as the device's
// images do: a home screen of a thousand icons draws only the page in view.
class CGImage : public NSObject {
    TRIVELA_OBJECT(CGImage, NSObject)
public:
    enum class Layout { RGBA, PremultipliedBGRA };
    using Bytes = std::vector<std::uint8_t>;

    // An iPad's screen at scale 2 is 3 million pixels; larger files are refused as unreadable.
    static constexpr std::uint64_t maxPixels = 16'000'000;

    // Nothing for bytes that are not a PNG file, or one of more than maxPixels.
    static Ref<CGImage> decodePNG(std::span<const std::uint8_t> bytes);
    // The same, but only the header is read now; the pixels are decoded at their first use. A file whose
    // header is sound but whose data is damaged reads as transparent pixels of the header's size.
    static Ref<CGImage> withPNGFile(std::span<const std::uint8_t> bytes);
    // The same two checks and decoding without an image object, so that any thread may read a picture (the
    // scenario tests' workers read their reference pictures): whether the header is one withPNGFile takes,
    // and the pixels as a premultiplied ARGB32 surface the caller owns, null when either check fails.
    static bool hasDecodablePNGHeader(std::span<const std::uint8_t> bytes);
    static cairo_surface_t* decodePNGSurface(std::span<const std::uint8_t> bytes);
    // Takes a copy of an ARGB32 cairo surface's pixels.
    static Ref<CGImage> fromSurface(cairo_surface_t* surface);
    static Ref<CGImage> make(std::size_t width, std::size_t height, Layout layout, Bytes bytes);
    ~CGImage() override;

    std::size_t width() const { return m_width; }
    std::size_t height() const { return m_height; }
    std::size_t bytesPerRow() const { return m_width * 4; }
    std::size_t bitsPerPixel() const { return 32; }
    Layout layout() const { return m_layout; }
    const Bytes& bytes() const;

    // The pixels as a premultiplied ARGB32 cairo surface, for drawing; owned by the image.
    cairo_surface_t* surface() const;
    // The image as a PNG file.
    Bytes pngData() const;
    // Whether the two PNG files would be equal, without encoding them: the same picture of the same pixel
    // size, compared as drawn (premultiplied), so colours under full transparency do not count.
    bool hasSamePixels(const CGImage& other) const;

private:
    // Whether the file's data decoded; damaged data leaves transparent pixels.
    bool decodeFile() const;
    // The first row as drawn, decoding no more of a file than it needs.
    std::span<const std::uint8_t> firstRow() const;
    void unpremultiplySurface() const;

    std::size_t m_width = 0;
    std::size_t m_height = 0;
    Layout m_layout = Layout::RGBA;
    // Of a file's image, filled from the surface when first asked for.
    mutable Bytes m_bytes;
    mutable cairo_surface_t* m_surface = nullptr;
    // A file's image not decoded yet, and its first row once compared.
    mutable Bytes m_file;
    mutable Bytes m_firstRow;
};

using CGImageRef = Ref<CGImage>;
