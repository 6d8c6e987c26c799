#include "sim/expect/PictureFile.h"

#include "host/coregraphics/CGImage.h"
#include "host/foundation/RegularFile.h"

#include <cstdint>
#include <span>

namespace {

constexpr std::size_t maxBytes = 64 * 1024 * 1024;

} // namespace

ErrorOr<Surface> readPicture(const std::filesystem::path& path) {
    ErrorOr<std::string> bytes = readRegularFile(path, maxBytes);
    if (!bytes)
        return Error{bytes.error()};
    const std::span file(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    // Read without an image object: the scenario tests read their pictures on threads of their own.
    if (!CGImage::hasDecodablePNGHeader(file))
        return Error{"is not a PNG picture of at most 16 million pixels"};
    Surface picture = adoptSurface(CGImage::decodePNGSurface(file));
    if (!picture)
        return Error{"cannot be decoded: its data is damaged"};
    return picture;
}
