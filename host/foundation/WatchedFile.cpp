#include "host/foundation/WatchedFile.h"

#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/FileDescriptor.h"
#include "host/foundation/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <utility>

WatchedFile::WatchedFile(std::string devicePath, std::size_t maxBytes, const StatSource& stats)
    : m_devicePath(std::move(devicePath)), m_maxBytes(maxBytes), m_stats(&stats) {}

namespace {

const std::string& currentRoot() {
    static const std::string none;
    DeviceFileSystem* files = DeviceFileSystem::current();
    return files ? files->root().native() : none;
}

} // namespace

bool WatchedFile::refresh() {
    const std::string& root = currentRoot();
    if (!m_hasRead || root != m_root)
        return readAgain(root);
    // Word of a change may concern a folder on the path, so the path is resolved again.
    if (m_watch)
        return m_watch->mayHaveChanged() || m_changedWhileRead ? readAgain(root) : false;
    // The file's own stat cannot show a symlink on its path turned elsewhere.
    if (m_throughSymlink && resolvedPath() != m_hostPath)
        return readAgain(root);
    if (m_hostPath && m_snapshot && m_settled && m_stats->ofPath(*m_hostPath) == m_snapshot)
        return false;
    return readAgain(root);
}

std::optional<std::filesystem::path> WatchedFile::resolvedPath() const {
    DeviceFileSystem* files = DeviceFileSystem::current();
    return files ? files->hostPath(m_devicePath) : std::nullopt;
}

bool WatchedFile::readAgain(const std::string& root) {
    const bool hadRead = m_hasRead;
    std::optional<std::string> previous = std::exchange(m_contents, std::nullopt);
    m_hasRead = true;
    m_root = root;
    m_snapshot.reset();
    m_settled = false;
    m_changedWhileRead = false;
    m_watch.reset();
    m_hostPath = resolvedPath();
    std::optional<std::string> normal = DeviceFileSystem::normalise(m_devicePath);
    m_throughSymlink = m_hostPath && normal && *m_hostPath != std::filesystem::path(root) / normal->substr(1);
    // Through a symlink the kernel would tell of the target's folder, not of the link. The watch starts
    // before the read, so that no change after the read goes untold.
    if (m_hostPath && !m_throughSymlink)
        m_watch = m_stats->watch(root, *m_hostPath);
    if (m_hostPath)
        readResolved();
    return !hadRead || previous != m_contents;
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
