#pragma once

#include "host/foundation/FileDescriptor.h"

#include <cstddef>
#include <optional>

// The pixels of a device process's frames, shared with the supervisor instead of copied through the
// socket: one memory file per process for its life, made, sized and sealed by the supervisor (the process
// can neither shrink it under the supervisor's mapping nor grow it), mapped once by each side. The process
// writes a frame only while it answers a frame request, and only into the part the request names: the
// supervisor lends the frames in it to its callers (LentFrames) and names only parts that none of them holds.
class SharedFrame {
public:
    // A 2048 x 4096 frame; only the pages a frame touches take memory. A larger frame goes through the
    // socket.
    static constexpr std::size_t capacity = std::size_t(32) << 20;

    // The supervisor's side: a new memory file. Nothing when the system has none to give.
    static std::optional<SharedFrame> make();
    // The device process's side, from the descriptor it was given: nothing unless that is a sealed memory
    // file of the capacity.
    static std::optional<SharedFrame> adopt(FileDescriptor fd);

    SharedFrame(SharedFrame&& other) noexcept;
    SharedFrame& operator=(SharedFrame&& other) noexcept;
    ~SharedFrame();

    int fd() const { return m_fd.get(); }
    const unsigned char* data() const { return m_data; }
    unsigned char* writableData() { return m_data; }

private:
    SharedFrame(FileDescriptor fd, unsigned char* data) : m_fd(std::move(fd)), m_data(data) {}
    static std::optional<SharedFrame> map(FileDescriptor fd);

    FileDescriptor m_fd;
    unsigned char* m_data = nullptr;
};
