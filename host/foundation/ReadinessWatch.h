#pragma once

#include <memory>

// Tells without a system call whether a descriptor may have become readable since it was last read
// empty: a poll handed to io_uring completes into memory that the kernel shares with this process. The
// kernel marks that memory from inside the very call that makes the descriptor readable (a write, a
// rename), so whoever learns of that call by any means (a socket, a lock, a plain atomic) and then looks
// sees it. Where io_uring cannot be had (an old kernel, a sandbox that forbids it), every look answers yes.
// One thread uses a watch: the one that made it.
class ReadinessWatch {
public:
    explicit ReadinessWatch(int fd);
    ~ReadinessWatch();
    ReadinessWatch(const ReadinessWatch&) = delete;
    ReadinessWatch& operator=(const ReadinessWatch&) = delete;

    bool mayBeReadable() const;
    // Watches again from now on, once the descriptor was read until it had nothing more.
    void rearm();
    // False in the fallback, where every look answers yes.
    bool looksWithoutASystemCall() const { return bool(m_ring); }

private:
    void arm();

    struct Ring;
    std::unique_ptr<Ring> m_ring;
    int m_fd;
};
