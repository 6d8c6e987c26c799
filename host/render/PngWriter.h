#pragma once

#include "host/runtime/ErrorOr.h"

#include <cairo.h>
#include <filesystem>
#include <string>

// A surface as the bytes of a PNG file: straight (not premultiplied) RGB, with alpha unless every pixel is
// opaque, as cairo's own writer stores it, so that a picture reads back the same. Made for speed, as every
// `shot` and each exact frame of the live page is one: each row differs from the one above (PNG's "up"
// filter), deflated by ISA-L's fastest level. An error says what is wrong with the surface.
ErrorOr<std::string> encodePNG(cairo_surface_t* surface);

// Writes a surface as a PNG file, making the parent folders, through replaceFile: a failed write leaves any
// earlier file whole. An error says what went wrong, naming the file.
ErrorOr<void> writePNG(cairo_surface_t* surface, const std::filesystem::path& path);
