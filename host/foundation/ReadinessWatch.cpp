#include "host/foundation/ReadinessWatch.h"

#include <liburing.h>
#include <poll.h>

struct ReadinessWatch::Ring {
    io_uring ring{};
    // One poll at most is outstanding, so its completion can never overflow the ring.
    bool polling = false;
};

namespace {

// A poll that fires queues work for this thread, which posts the completion the next time the thread
// leaves the kernel (a system call or an interrupt); the kernel raises IORING_SQ_TASKRUN in the shared
// ring as it queues it, still inside the writer's system call, and clears it as the work runs.
constexpr unsigned readinessRingFlags = IORING_SETUP_COOP_TASKRUN | IORING_SETUP_TASKRUN_FLAG;

bool workPending(const io_uring& ring) {
    return io_uring_smp_load_acquire(ring.sq.kflags) & IORING_SQ_TASKRUN;
}

} // namespace

ReadinessWatch::ReadinessWatch(int fd) : m_fd(fd) {
    if (fd < 0)
        return;
    auto ring = std::make_unique<Ring>();
    if (io_uring_queue_init(2, &ring->ring, readinessRingFlags) != 0)
        return;
    m_ring = std::move(ring);
    arm();
}

ReadinessWatch::~ReadinessWatch() {
    if (m_ring)
        io_uring_queue_exit(&m_ring->ring);
}

bool ReadinessWatch::mayBeReadable() const {
    if (!m_ring)
        return true;
    const io_uring& ring = m_ring->ring;
    // The flag first: the work that clears it also posts the completion, and it runs in this thread
    // whenever it next leaves the kernel, an interrupt included, so it can run between two loads. Once
    // it has run, the completion is there; looked at the other way round, both could be missed.
    return !m_ring->polling || workPending(ring) || io_uring_cq_ready(&ring) > 0;
}

void ReadinessWatch::rearm() {
    if (!m_ring)
        return;
    io_uring& ring = m_ring->ring;
    // The reads since the look entered the kernel, which posted whatever was pending then. Work queued
    // after the last read keeps its flag raised, and the next look reads again.
    const unsigned completed = io_uring_cq_ready(&ring);
    if (m_ring->polling && completed == 0)
        return;
    // Whatever completed (readable, or an error such as a cancelled poll) has been answered by the reads.
    io_uring_cq_advance(&ring, completed);
    arm();
}

// Armed after the reads, the poll completes at once if anything came in between. A ring that takes no
// poll is given up for the fallback, rather than tried again at every look.
void ReadinessWatch::arm() {
    io_uring& ring = m_ring->ring;
    io_uring_sqe* poll = io_uring_get_sqe(&ring);
    if (poll) {
        io_uring_prep_poll_add(poll, m_fd, POLLIN);
        m_ring->polling = io_uring_submit(&ring) == 1;
    }
    if (!m_ring->polling) {
        io_uring_queue_exit(&ring);
        m_ring.reset();
    }
}
