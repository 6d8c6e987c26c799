#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The first row of a PNG file's pixels as a decoded surface holds them (cairo's premultiplied ARGB32),
// read without inflating the rest: two pictures whose first rows differ are different, which answers
// most comparisons for the price of a few hundred bytes. Only for the files artwork is made of (8-bit RGB
// or RGBA, not interlaced, no transparency chunk), whose decoding is a plain premultiply; nothing for
// others and for data libpng refuses.
std::optional<std::vector<std::uint8_t>> pngFirstRow(std::span<const std::uint8_t> file);
