/*
 * Turns cairo frames into one animated WebP with libwebp's animation encoder. Frames are added in
 * order of time, each copied into a picture of its own, and finish then closes the last one and
 * assembles the file. A constructor cannot return an error, so an encoder that failed to start is
 * kept as null and reported by add and finish.
 */
#include "sim/record/AnimatedWebP.h"

#include <cstring>
#include <webp/encode.h>
#include <webp/mux.h>

namespace {

WebPAnimEncoder* newEncoder(int width, int height) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return nullptr;
    // Zero means that it loops for ever.
    options.anim_params.loop_count = 0;
    // Key frames only now and then: a still screen between two changes costs almost nothing.
    options.kmin = 9;
    // libwebp wants kmin above half of kmax: 17 / 2 + 1 is 9, so the two must be changed together.
    options.kmax = 17;
    return WebPAnimEncoderNew(width, height, &options);
}

} // namespace

AnimatedWebP::AnimatedWebP(int width, int height)
    : m_width(width), m_height(height), m_encoder(newEncoder(width, height)) {}

AnimatedWebP::~AnimatedWebP() {
    if (m_encoder)
        WebPAnimEncoderDelete(m_encoder);
}

ErrorOr<void> AnimatedWebP::add(cairo_surface_t* frame, int timestampMs) {
    if (!m_encoder)
        return Error{"the WebP encoder could not start"};
    cairo_surface_flush(frame);
    if (cairo_image_surface_get_width(frame) != m_width || cairo_image_surface_get_height(frame) != m_height)
        return Error{"a frame of another size"};
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPPictureInit(&picture))
        return Error{"the WebP encoder could not start"};
    config.lossless = 1;
    // Speed over the last few per cent: a clip has hundreds of frames.
    config.method = 1;
    // In lossless mode this sets the effort spent on compression, not the loss.
    config.quality = 50;
    // Set before the allocation, which makes an ARGB buffer or a YUV one according to it.
    picture.use_argb = 1;
    picture.width = m_width;
    picture.height = m_height;
    if (!WebPPictureAlloc(&picture))
        return Error{"out of memory for a frame"};
    // cairo's ARGB32 is premultiplied; the screen is opaque, where both forms are one.
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    // Copied row by row because the strides differ: cairo's counts bytes, argb_stride counts
    // pixels.
    for (int y = 0; y < m_height; ++y)
        std::memcpy(picture.argb + std::ptrdiff_t(y) * picture.argb_stride, data + std::ptrdiff_t(y) * stride,
                    std::size_t(m_width) * 4);
    const bool added = WebPAnimEncoderAdd(m_encoder, &picture, timestampMs, &config);
    // Freed before the result is looked at, so a failed frame does not leak.
    WebPPictureFree(&picture);
    if (!added)
        return Error{std::string("the WebP encoder failed: ") + WebPAnimEncoderGetError(m_encoder)};
    return {};
}

ErrorOr<std::vector<std::uint8_t>> AnimatedWebP::finish(int endMs) {
    WebPData data;
    WebPDataInit(&data);
    // A null frame marks the end. With the last frame at 100 and endMs at 250, that frame is shown
    // for 150 ms.
    if (!m_encoder || !WebPAnimEncoderAdd(m_encoder, nullptr, endMs, nullptr) ||
        !WebPAnimEncoderAssemble(m_encoder, &data))
        return Error{m_encoder ? WebPAnimEncoderGetError(m_encoder) : "the WebP encoder could not start"};
    std::vector<std::uint8_t> bytes(data.bytes, data.bytes + data.size);
    WebPDataClear(&data);
    return bytes;
}
