#pragma once

#include <cairo.h>
#include <filesystem>
#include <string>

// Writes a surface as a PNG file, making the parent folders, through replaceFile: a failed write leaves any
// earlier file whole. Answers an empty string on success, else what went wrong.
std::string writePNG(cairo_surface_t* surface, const std::filesystem::path& path);
