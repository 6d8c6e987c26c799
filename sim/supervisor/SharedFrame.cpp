/*
 * Creates or accepts a sealed memory file and maps it whole, readable and writable. Both make and
 * adopt end in map, so an object starts out with a descriptor and a live mapping of exactly
 * `capacity` bytes. Moving hands both over and leaves the source without a mapping.
 */
#include "sim/supervisor/SharedFrame.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <utility>

namespace {

constexpr int sizeSeals = F_SEAL_SHRINK | F_SEAL_GROW;

} // namespace

std::optional<SharedFrame> SharedFrame::make() {
    FileDescriptor fd(memfd_create("trivela-frame", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    // The size is set before the seals, as F_SEAL_GROW would make ftruncate fail; F_SEAL_SEAL then
    // stops further seals from being added.
    if (!fd || ftruncate(fd.get(), off_t(capacity)) != 0 ||
        fcntl(fd.get(), F_ADD_SEALS, sizeSeals | F_SEAL_SEAL) != 0)
        return std::nullopt;
    return map(std::move(fd));
}

std::optional<SharedFrame> SharedFrame::adopt(FileDescriptor fd) {
    struct stat status {};
    const int seals = fd ? fcntl(fd.get(), F_GET_SEALS) : -1;
    // Without both size seals the other side could shrink the file, and touching a mapped page
    // past its end raises SIGBUS.
    if (seals < 0 || (seals & sizeSeals) != sizeSeals || fstat(fd.get(), &status) != 0 ||
        !S_ISREG(status.st_mode) || std::size_t(status.st_size) != capacity)
        return std::nullopt;
    return map(std::move(fd));
}

std::optional<SharedFrame> SharedFrame::map(FileDescriptor fd) {
    void* data = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (data == MAP_FAILED)
        return std::nullopt;
    return SharedFrame(std::move(fd), static_cast<unsigned char*>(data));
}

// The source's pointer becomes null so that its destructor does not unmap the memory now owned
// here.
SharedFrame::SharedFrame(SharedFrame&& other) noexcept
    : m_fd(std::move(other.m_fd)), m_data(std::exchange(other.m_data, nullptr)) {}

SharedFrame& SharedFrame::operator=(SharedFrame&& other) noexcept {
    if (this != &other) {
        if (m_data)
            munmap(m_data, capacity);
        m_fd = std::move(other.m_fd);
        m_data = std::exchange(other.m_data, nullptr);
    }
    return *this;
}

SharedFrame::~SharedFrame() {
    if (m_data)
        munmap(m_data, capacity);
}
