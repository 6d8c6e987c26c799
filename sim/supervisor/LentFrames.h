#pragma once

#include "host/render/Surface.h"
#include "sim/supervisor/SharedFrame.h"

#include <cstddef>
#include <memory>
#include <vector>

// The supervisor's side of a process's shared frame, whose frames it lends instead of copying them out: the
// process draws each frame into a part of the memory that no frame still held covers, and the caller gets a
// surface over that part. A part is offered again only once nobody holds its surface, so a frame a caller
// keeps is never overwritten; the memory stays mapped while any of its surfaces lives.
class LentFrames {
public:
    // Parts start on this boundary, so that every frame's rows are as aligned as a fresh surface's.
    static constexpr std::size_t alignment = 64;

    struct Part {
        std::size_t offset = 0;
        std::size_t room = 0; // bytes; none when every byte is held
    };

    explicit LentFrames(std::shared_ptr<SharedFrame> memory) : m_memory(std::move(memory)) {}

    int fd() const { return m_memory->fd(); }
    // Where the next frame goes: the lowest free part with room for `expected` bytes (the size of the
    // frame before), else the largest free part.
    Part nextPart(std::size_t expected);
    // The frame the process drew into `part`, lent until its last holder lets it go; nothing when it does
    // not fit the part.
    Surface lend(Part part, int width, int height, int stride);

private:
    std::shared_ptr<SharedFrame> m_memory;
    std::vector<Surface> m_lent; // one reference each, to tell which are still held elsewhere
};
