#include "host/foundation/ReplaceFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string cannotWrite(const fs::path& target, const std::string& why) {
    return "cannot write " + target.string() + ": " + why;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes = bytes.subspan(std::size_t(written));
    }
    return true;
}

} // namespace

std::string replaceFile(const fs::path& target, std::span<const std::uint8_t> bytes) {
    if (target.empty() || !target.has_filename())
        return cannotWrite(target, "not a file name");
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return cannotWrite(target, "it exists and is not a regular file");
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::create_directories(folder, error);
    if (error)
        return cannotWrite(target, error.message());
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data()); // O_CREAT | O_EXCL: a planted link is never followed
    if (fd < 0)
        return cannotWrite(target, std::strerror(errno));
    const bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
    const int writeErrno = errno;
    if (::close(fd) == 0 && written && ::rename(temporary.c_str(), target.c_str()) == 0)
        return {};
    const int failure = written ? errno : writeErrno;
    ::unlink(temporary.c_str());
    return cannotWrite(target, std::strerror(failure));
}
