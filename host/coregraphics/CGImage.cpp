/*
 * Makes images from PNG files, cairo surfaces or raw pixels, and converts between straight RGBA
 * and cairo's premultiplied ARGB32. A file's image holds only m_file until surface() has
 * decodeFile turn it into m_surface, from which bytes() later derives m_bytes. An image from
 * make() goes the other way, holding m_bytes and building m_surface on demand. These caches are
 * filled inside const methods without a lock, so even reading an image changes it.
 */
#include "host/coregraphics/CGImage.h"

#include "host/coregraphics/PNGFirstRow.h"
#include "host/coregraphics/Premultiply.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    // Stays at or below bytes.size(), because it advances only after the length check; the
    // subtraction in readPNG therefore cannot wrap.
    std::size_t offset = 0;
};

cairo_status_t readPNG(void* closure, unsigned char* data, unsigned int length) {
    auto* cursor = static_cast<ReadCursor*>(closure);
    // The callback must deliver the full length or fail, so a file that is cut short ends the
    // decoding here.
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
    // Adding half of alpha rounds to the nearest: value 64 at alpha 128 gives 16384 / 128 = 128.
    // The value must not exceed alpha, as holds for premultiplied colour, or the result would not
    // fit a byte.
    return static_cast<std::uint8_t>((value * 255 + alpha / 2) / alpha);
}

constexpr std::uint8_t pngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t bigEndian32(const std::uint8_t* bytes) {
    // Each byte is widened before the shift, as a first byte of 128 or more would overflow a
    // signed int when shifted by 24.
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           std::uint32_t(bytes[3]);
}

// The header chunk, which a PNG file must begin with, checked before anything is decoded: a small file
// can claim a bitmap of gigabytes. Nothing for a header that libpng would refuse.
struct PNGHeader {
    // 64 bits wide, so that the product of two 32-bit sizes cannot wrap past the maxPixels check.
    std::uint64_t width;
    std::uint64_t height;
};

bool isValidDepth(std::uint8_t colourType, std::uint8_t depth) {
    switch (colourType) {
    case 0: // grey
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: // palette
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2: // RGB
    case 4: // grey and alpha
    case 6: // RGBA
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<PNGHeader> decodableHeader(std::span<const std::uint8_t> bytes) {
    // The signature, 8 bytes of chunk length and type, and the 13 bytes of header data: 29 in all.
    // The size test comes first, so the reads after it stay inside the span.
    constexpr std::size_t headerEnd = sizeof pngSignature + 8 + 13;
    if (bytes.size() < headerEnd || std::memcmp(bytes.data(), pngSignature, sizeof pngSignature) != 0 ||
        bigEndian32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Signature 8, length 4 and type 4 put the header data at offset 16.
    const std::uint8_t* fields = bytes.data() + 16;
    PNGHeader header{bigEndian32(fields), bigEndian32(fields + 4)};
    const std::uint8_t depth = fields[8], colourType = fields[9];
    const std::uint8_t compression = fields[10], filter = fields[11], interlace = fields[12];
    // The limit is inclusive: 4000 by 4000 passes, 4001 by 4000 does not.
    if (header.width == 0 || header.height == 0 || header.width * header.height > CGImage::maxPixels ||
        !isValidDepth(colourType, depth) || compression != 0 || filter != 0 || interlace > 1)
        return std::nullopt;
    return header;
}

// libpng's decoding through cairo, premultiplied; null for data it cannot decode.
cairo_surface_t* decodeToSurface(std::span<const std::uint8_t> bytes) {
    ReadCursor cursor{bytes};
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(readPNG, &cursor);
    // Cairo reports failure with a surface in an error state rather than null, and that surface
    // still has to be destroyed.
    if (cairo_surface_status(decoded) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    if (cairo_image_surface_get_format(decoded) == CAIRO_FORMAT_ARGB32)
        return decoded;
    int width = cairo_image_surface_get_width(decoded);
    int height = cairo_image_surface_get_height(decoded);
    // Other formats, such as the one cairo uses for opaque files, are repainted, because the code
    // that reads these surfaces expects four bytes per pixel with alpha.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, decoded, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(decoded);
    return argb;
}

} // namespace

Ref<CGImage> CGImage::withPNGFile(std::span<const std::uint8_t> bytes) {
    std::optional<PNGHeader> header = decodableHeader(bytes);
    if (!header)
        return nullptr;
    Ref<CGImage> image = alloc<CGImage>();
    image->m_width = header->width;
    image->m_height = header->height;
    image->m_layout = Layout::RGBA;
    // A copy, so the caller's buffer may go away before the pixels are decoded.
    image->m_file.assign(bytes.begin(), bytes.end());
    return image;
}

bool CGImage::hasDecodablePNGHeader(std::span<const std::uint8_t> bytes) {
    return bool(decodableHeader(bytes));
}

cairo_surface_t* CGImage::decodePNGSurface(std::span<const std::uint8_t> bytes) {
    const std::optional<PNGHeader> header = decodableHeader(bytes);
    cairo_surface_t* decoded = header ? decodeToSurface(bytes) : nullptr;
    // The caller may already have relied on the header's size, so a surface of another size is
    // refused and released here.
    if (decoded && (std::size_t(cairo_image_surface_get_width(decoded)) != header->width ||
                    std::size_t(cairo_image_surface_get_height(decoded)) != header->height)) {
        cairo_surface_destroy(decoded);
        return nullptr;
    }
    return decoded;
}

Ref<CGImage> CGImage::decodePNG(std::span<const std::uint8_t> bytes) {
    Ref<CGImage> image = withPNGFile(bytes);
    // Decoding at once brings out damaged data, which withPNGFile alone cannot report.
    return image && image->decodeFile() ? image : nullptr;
}

// Premultiplying what unpremultiply gives back yields the premultiplied value again, for every alpha:
// the decoded surface is exactly the one the file's straight bytes would make.
bool CGImage::decodeFile() const {
    cairo_surface_t* decoded = decodeToSurface(m_file);
    // Swapping with an empty vector releases the memory, which clear() need not do. It must follow
    // the decoding, which reads m_file, and it happens on failure too, so a damaged file is tried
    // only once.
    Bytes().swap(m_file);
    Bytes().swap(m_firstRow);
    const bool whole = decoded && std::size_t(cairo_image_surface_get_width(decoded)) == m_width &&
                       std::size_t(cairo_image_surface_get_height(decoded)) == m_height;
    if (!whole) {
        if (decoded)
            cairo_surface_destroy(decoded);
        // A new cairo image surface starts out transparent. m_surface is thus set on either
        // outcome, as surface() expects.
        decoded = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(m_width), int(m_height));
    }
    m_surface = decoded;
    return whole;
}

// A file's bitmap reads as stored: red, green, blue, alpha, straight.
void CGImage::unpremultiplySurface() const {
    // This may decode the file, so it comes before any pixel is read.
    cairo_surface_t* premultiplied = surface();
    cairo_surface_flush(premultiplied);
    const unsigned char* data = cairo_image_surface_get_data(premultiplied);
    auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(premultiplied));
    m_bytes.resize(m_width * m_height * 4);
    for (std::size_t row = 0; row < m_height; ++row) {
        const unsigned char* in = data + row * stride;
        std::uint8_t* out = m_bytes.data() + row * m_width * 4;
        for (std::size_t x = 0; x < m_width * 4; x += 4) {
            std::uint8_t alpha = in[x + 3];
            // Cairo's pixels lie in memory as blue, green, red, alpha, so red comes from offset 2
            // and blue from offset 0.
            out[x] = unpremultiply(in[x + 2], alpha);
            out[x + 1] = unpremultiply(in[x + 1], alpha);
            out[x + 2] = unpremultiply(in[x], alpha);
            out[x + 3] = alpha;
        }
    }
}

const CGImage::Bytes& CGImage::bytes() const {
    // Empty means not derived yet; make() has already matched the buffer to the size, so this
    // applies to images of files.
    if (m_bytes.empty() && m_width > 0 && m_height > 0)
        unpremultiplySurface();
    return m_bytes;
}

std::span<const std::uint8_t> CGImage::firstRow() const {
    if (m_layout == Layout::PremultipliedBGRA)
        return {m_bytes.data(), m_width * 4};
    if (!m_surface && !m_file.empty() && m_firstRow.empty())
        m_firstRow = pngFirstRow(m_file).value_or(Bytes());
    if (!m_surface && !m_firstRow.empty())
        return m_firstRow;
    cairo_surface_t* pixels = surface();
    cairo_surface_flush(pixels);
    return {cairo_image_surface_get_data(pixels), m_width * 4};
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
    // Copied row by row because the surface's stride need not equal the packed row length.
    for (std::size_t row = 0; row < height; ++row)
        std::memcpy(bytes.data() + row * width * 4, data + row * stride, width * 4);
    return make(width, height, Layout::PremultipliedBGRA, std::move(bytes));
}

Ref<CGImage> CGImage::make(std::size_t width, std::size_t height, Layout layout, Bytes bytes) {
    // The loops that read m_bytes trust this size: a 2 by 3 image must bring exactly 24 bytes.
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
    // Must come before the conversion below, since an undecoded file's image has no m_bytes to
    // read.
    if (!m_file.empty()) {
        decodeFile();
        return m_surface;
    }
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
    // Cairo has to be told that its pixels were written directly, or it may go on using what it
    // knew before.
    cairo_surface_mark_dirty(m_surface);
    return m_surface;
}

CGImage::Bytes CGImage::pngData() const {
    Bytes out;
    cairo_surface_write_to_png_stream(surface(), writePNG, &out);
    return out;
}

bool CGImage::hasSamePixels(const CGImage& other) const {
    // An image without pixels equals nothing, not even itself.
    if (this == &other)
        return m_width > 0 && m_height > 0;
    if (m_width != other.m_width || m_height != other.m_height || m_width == 0 || m_height == 0)
        return false;
    // A file not decoded yet is compared by its bytes, then by its first row, before it is decoded whole:
    // the panel compares every listed icon with the placeholder.
    if (!m_file.empty() || !other.m_file.empty()) {
        // At least one side is undecoded here, so two empty vectors cannot match by accident.
        if (m_file == other.m_file)
            return true;
        // Both rows are in cairo's premultiplied form, whatever the layouts. Fetching the other's
        // row may decode that image but not this one, so the first span stays valid.
        const std::span<const std::uint8_t> row = firstRow(), otherRow = other.firstRow();
        if (!std::equal(row.begin(), row.end(), otherRow.begin(), otherRow.end()))
            return false;
    }
    if (m_layout == Layout::PremultipliedBGRA && other.m_layout == Layout::PremultipliedBGRA)
        return m_bytes == other.m_bytes;
    cairo_surface_t* mine = surface();
    cairo_surface_t* theirs = other.surface();
    // Equal widths in the same format give equal strides, so one comparison covers all the rows.
    const auto length = std::size_t(cairo_image_surface_get_stride(mine)) * m_height;
    return std::memcmp(cairo_image_surface_get_data(mine), cairo_image_surface_get_data(theirs), length) == 0;
}

TRIVELA_CLASS(CGImage, [](ClassBuilder<CGImage>&) {});
