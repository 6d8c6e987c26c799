#include "host/foundation/RegularFile.h"

#include "host/foundation/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ErrorOr<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file)
        return Error{std::string("cannot be read: ") + std::strerror(errno)};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return Error{"is not a regular file"};
    if (std::uint64_t(info.st_size) > maxBytes)
        return Error{"is larger than " + std::to_string(maxBytes) + " bytes"};
    // A byte more than measured means the file grew while it was read: it is not the file measured.
    auto size = std::size_t(info.st_size);
    std::optional<std::string> bytes = readAtMost(file.get(), size + 1);
    if (!bytes)
        return Error{std::string("cannot be read: ") + std::strerror(errno)};
    if (bytes->size() > size)
        return Error{"changed while it was read"};
    return std::move(*bytes);
}

std::optional<std::string> readAtMost(int fd, std::size_t limit) {
    std::string bytes(limit, '\0');
    std::size_t length = 0;
    while (length < limit) {
        ssize_t got = ::read(fd, bytes.data() + length, limit - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        length += std::size_t(got);
    }
    bytes.resize(length);
    return bytes;
}
