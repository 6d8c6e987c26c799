#pragma once

#include <cstdint>

// A colour component times its alpha, with cairo's own rounding: the nearest of c * a / 255.
inline std::uint8_t premultiply(std::uint8_t value, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((value * alpha + 127) / 255);
}
