#pragma once

#include <cairo.h>
#include <filesystem>
#include <string>
#include <vector>

namespace artwork {

// Draws one image into a canvas of the given size in points; the caller has already applied the scale.
using Draw = void (*)(cairo_t*, double width, double height);

// One PNG file of the device: where it goes, its size in points, the pixels per point and how it is drawn.
struct Artwork {
    std::string devicePath;
    double width;
    double height;
    int scale;
    Draw draw;
};

// Both variants of an image that is looked up by its plain name: the plain file and its "@2x" file.
std::vector<Artwork> atBothScales(const std::string& devicePath, double width, double height, Draw draw);

// Draws the artwork and writes it under root. Answers an empty string, or what went wrong.
std::string writeArtwork(const std::filesystem::path& root, const Artwork& artwork);

} // namespace artwork
