#pragma once

#include "host/runtime/ErrorOr.h"

#include <cairo.h>
#include <filesystem>
#include <string>

// Writes a surface as a PNG file, making the parent folders, through replaceFile: a failed write leaves any
// earlier file whole. An error says what went wrong, naming the file.
ErrorOr<void> writePNG(cairo_surface_t* surface, const std::filesystem::path& path);
