#include "host/foundation/WatchedFile.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/FileDescriptor.h"
#include "host/foundation/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

WatchedFile::WatchedFile(std::string devicePath, std::size_t maxBytes, const StatSource& stats)
    : m_devicePath(std::move(devicePath)), m_maxBytes(maxBytes), m_stats(&stats) {}

bool WatchedFile::refresh() {
    DeviceFileSystem* files = DeviceFileSystem::current();
    std::string root = files ? files->root().native() : std::string();
    if (stillUnchanged(root))
        return false;
    const bool hadRead = m_hasRead;
    std::optional<std::string> previous = std::move(m_contents);
    // A snapshot that still matches but is not settled keeps its path: the path still names that file.
    const bool samePath =
        m_hasRead && root == m_root && m_snapshot && m_hostPath && m_stats->ofPath(*m_hostPath) == m_snapshot;
    read(root, !samePath);
    return !hadRead || previous != m_contents;
}

bool WatchedFile::stillUnchanged(const std::string& root) const {
    if (!m_hasRead || root != m_root || !m_hostPath || !m_snapshot || !m_settled)
        return false;
    return m_stats->ofPath(*m_hostPath) == m_snapshot;
}

void WatchedFile::read(const std::string& root, bool resolve) {
    m_hasRead = true;
    m_root = root;
    m_snapshot.reset();
    m_settled = false;
    m_changedWhileRead = false;
    m_contents.reset();
    if (resolve) {
        DeviceFileSystem* files = DeviceFileSystem::current();
        m_hostPath = files ? files->hostPath(m_devicePath) : std::nullopt;
    }
    if (m_hostPath)
        readResolved();
}

void WatchedFile::readResolved() {
    const std::int64_t now = m_stats->nowNs();
    // Non-blocking, so that a FIFO in the way cannot hang the reader.
    FileDescriptor file(::open(m_hostPath->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file)
        return;
    std::optional<FileSnapshot> before = m_stats->ofDescriptor(file.get());
    if (!before)
        return;
    if (!before->regular || !before->ownerReadable || std::uint64_t(before->size) > m_maxBytes) {
        m_snapshot = before;
        m_settled = before->isSettledAt(now);
        return;
    }
    // A byte more than measured shows a file that grew while it was read.
    std::optional<std::string> bytes = readAtMost(file.get(), std::size_t(before->size) + 1);
    m_changedWhileRead =
        !bytes || bytes->size() != std::size_t(before->size) || m_stats->ofPath(*m_hostPath) != before;
    if (bytes && bytes->size() <= std::size_t(before->size))
        m_contents = std::move(bytes);
    if (m_changedWhileRead)
        return;
    m_snapshot = before;
    m_settled = before->isSettledAt(now);
}
