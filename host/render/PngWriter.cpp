#include "host/render/PngWriter.h"

#include <system_error>

namespace {

std::string describe(const std::filesystem::path& path, const std::string& problem) {
    return "cannot write " + path.string() + ": " + problem;
}

} // namespace

std::string writePNG(cairo_surface_t* surface, const std::filesystem::path& path) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return describe(path, "no picture to write");
    if (path.empty() || !path.has_filename())
        return describe(path, "not a file name");
    std::error_code error;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return describe(path, error.message());
    std::filesystem::path temporary = path;
    temporary += ".partial";
    const cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temporary, error);
        return describe(path, cairo_status_to_string(status));
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return describe(path, "cannot move the picture into place");
    }
    return {};
}
