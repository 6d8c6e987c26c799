#pragma once

#include <cairo.h>
#include <string>

// A frame of the screen as the bytes of an image file, in memory: JPEG for live frames (it keeps up at
// the device's frame rate), PNG for exact pixels.
namespace frameEncoder {

inline constexpr int liveQuality = 85;

std::string jpeg(cairo_surface_t* surface, int quality = liveQuality);
std::string png(cairo_surface_t* surface);

} // namespace frameEncoder
