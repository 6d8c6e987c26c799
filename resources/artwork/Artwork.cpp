/*
 * Turns an artwork description into a PNG file: it makes the folders, draws on a bitmap sized in
 * pixels and writes the result. Drawing functions work in points throughout, as the scale is
 * applied to the context beforehand. Failures come back as text, with the empty string for
 * success.
 */
#include "resources/artwork/Artwork.h"

#include <cmath>
#include <memory>
#include <system_error>

namespace artwork {

namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

std::string retinaPath(const std::string& devicePath) {
    const auto dot = devicePath.rfind('.');
    return devicePath.substr(0, dot) + "@2x" + devicePath.substr(dot);
}

} // namespace

std::vector<Artwork> atBothScales(const std::string& devicePath, double width, double height, Draw draw) {
    return {{devicePath, width, height, 1, draw}, {retinaPath(devicePath), width, height, 2, draw}};
}

std::string writeArtwork(const std::filesystem::path& root, const Artwork& artwork) {
    // Device paths are absolute; they are laid out inside root, never outside it.
    const auto file = root / std::filesystem::path(artwork.devicePath).relative_path();
    // With an error code the call reports failure without throwing; folders that already exist are
    // no error.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error)
        return "cannot create " + file.parent_path().string() + ": " + error.message();

    // Sizes are rounded to whole pixels: 29 points at scale 2 give 58.
    const int pixelWidth = static_cast<int>(std::lround(artwork.width * artwork.scale));
    const int pixelHeight = static_cast<int>(std::lround(artwork.height * artwork.scale));
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight),
                    cairo_surface_destroy);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cr.get(), artwork.scale, artwork.scale);
    artwork.draw(cr.get(), artwork.width, artwork.height);
    cairo_surface_flush(surface.get());

    // A cairo context keeps its first error, so one check after drawing also catches a surface
    // that could not be created.
    if (const auto status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
        return "cannot draw " + artwork.devicePath + ": " + cairo_status_to_string(status);
    if (const auto status = cairo_surface_write_to_png(surface.get(), file.c_str());
        status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + file.string() + ": " + cairo_status_to_string(status);
    return {};
}

} // namespace artwork
