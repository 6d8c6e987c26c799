#pragma once

#include "host/render/Surface.h"
#include "host/runtime/ErrorOr.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct WebPAnimEncoder;

// Frames of one size, each shown from its timestamp to the next, made into a lossless animated WebP that
// loops. Lossless keeps every pixel of the screen exact; the encoder stores only what changed between
// frames, which for a user interface is small.
class AnimatedWebP {
public:
    AnimatedWebP(int width, int height);
    ~AnimatedWebP();
    AnimatedWebP(const AnimatedWebP&) = delete;
    AnimatedWebP& operator=(const AnimatedWebP&) = delete;

    // A frame of another size is refused.
    ErrorOr<void> add(cairo_surface_t* frame, int timestampMs);
    // The file's bytes, the last frame shown until `endMs`.
    ErrorOr<std::vector<std::uint8_t>> finish(int endMs);

private:
    int m_width;
    int m_height;
    WebPAnimEncoder* m_encoder;
};
