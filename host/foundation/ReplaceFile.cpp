#include "host/foundation/ReplaceFile.h"

#include "host/foundation/FileChangeWatch.h"
#include "host/foundation/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace replaceFile {
namespace {

constexpr std::size_t randomPartLength = 6; // mkstemp's XXXXXX

Error systemError(std::string_view doing) {
    return Error{std::string(doing) + ": " + std::strerror(errno)};
}

fs::path folderOf(const fs::path& target) {
    return target.has_parent_path() ? target.parent_path() : fs::path(".");
}

// The target may be missing or a regular file; anything else would be destroyed by the rename. Answers
// whether it exists.
ErrorOr<bool> examineTarget(const fs::path& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0)
        return errno == ENOENT ? ErrorOr<bool>(false) : systemError("it cannot be examined");
    return S_ISREG(info.st_mode) ? ErrorOr<bool>(true) : Error{"it exists and is not a regular file"};
}

ErrorOr<void> checkTarget(const fs::path& target) {
    ErrorOr<bool> examined = examineTarget(target);
    return examined ? ErrorOr<void>() : Error{examined.error()};
}

bool isOwnTemporaryName(std::string_view name, std::string_view prefix) {
    return name.size() == prefix.size() + randomPartLength && name.starts_with(prefix);
}

// A temporary file whose lock can be taken belongs to no live writer. A live one may be between creating
// and locking its file; it notices the removal (see createLocked) and starts again.
void removeStaleTemporaries(const fs::path& folder, const std::string& prefix) {
    struct DirCloser {
        void operator()(DIR* dir) const { ::closedir(dir); }
    };
    std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isOwnTemporaryName(entry->d_name, prefix))
            continue;
        FileDescriptor fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd)
            continue;
        struct stat info {};
        if (::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
    }
}

// Creates and locks a fresh temporary file; retried when a cleaner removed it before the lock was taken.
FileDescriptor createLocked(std::string& name, const std::string& pattern) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        name = pattern;
        FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
        if (!fd)
            return fd;
        struct stat info {};
        if (::flock(fd.get(), LOCK_EX) == 0 && ::fstat(fd.get(), &info) == 0 && info.st_nlink > 0)
            return fd;
    }
    errno = EAGAIN;
    return FileDescriptor();
}

} // namespace

std::string temporaryPrefix(const fs::path& target) {
    std::string prefix = target.filename().string();
    // Not "." + name: GCC 12 at -O3 takes that string concatenation for an overlapping copy (-Wrestrict).
    return prefix.insert(0, 1, '.') + '.';
}

namespace {

using Fill = std::function<ErrorOr<void>(int)>;

// A file that does not exist yet is written without a name in its folder and named once whole: a reader
// sees it whole or not at all, and a writer that dies leaves nothing behind. False where that cannot be
// done (a file system without unnamed files, no /proc, a target made meanwhile, a failed write): the
// named temporary's way then does it again, or says why it cannot.
bool placeUnnamed(const fs::path& target, const Fill& fill, Durability durability) {
    FileDescriptor file(::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (!file || ::fchmod(file.get(), 0644) != 0 || !fill(file.get()) ||
        (durability == Durability::Synced && ::fsync(file.get()) != 0))
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(file.get());
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, target.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Whether the bytes may be written a second time when the first way fails.
enum class Refill { Possible, Impossible };

// The steps every replacement takes; `fill` writes the bytes into the temporary file.
ErrorOr<void> replace(const fs::path& target, const Fill& fill, Durability durability, Folder folder,
                      Refill refill) {
    if (!target.has_filename())
        return Error{"it is not a file name"};
    ErrorOr<bool> exists = examineTarget(target);
    if (!exists)
        return Error{exists.error()};
    const fs::path folderPath = folderOf(target);
    const std::string prefix = temporaryPrefix(target);
    if (folder == Folder::MayHoldLeftovers)
        removeStaleTemporaries(folderPath, prefix);
    if (!*exists && refill == Refill::Possible && placeUnnamed(target, fill, durability)) {
        FileChangeWatch::noteLocalWrite();
        return {};
    }
    std::string temporary;
    FileDescriptor locked =
        createLocked(temporary, (folderPath / prefix).string() + std::string(randomPartLength, 'X'));
    if (!locked)
        return systemError("no temporary file can be made in its folder");
    ErrorOr<void> done =
        ::fchmod(locked.get(), 0644) == 0 ? fill(locked.get()) : systemError("the bytes cannot be written");
    if (done && durability == Durability::Synced && ::fsync(locked.get()) != 0)
        done = systemError("the bytes cannot be written");
    if (done)
        done = checkTarget(target);
    if (done && ::rename(temporary.c_str(), target.c_str()) != 0)
        done = systemError("the new file cannot be put in place");
    if (!done)
        ::unlink(temporary.c_str());
    FileChangeWatch::noteLocalWrite();
    // The lock lasts until the descriptor closes, after the rename.
    return done;
}

ErrorOr<void> writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return systemError("the bytes cannot be written");
        bytes.remove_prefix(std::size_t(written));
    }
    return {};
}

} // namespace

ErrorOr<void> with(const fs::path& target, const std::function<ErrorOr<void>(std::FILE*)>& write,
                   Durability durability, Folder folder) {
    auto throughStream = [&](int fd) -> ErrorOr<void> {
        // The stream closes its own copy of the descriptor; the lock stays with the original.
        const int copy = ::dup(fd);
        std::FILE* file = copy < 0 ? nullptr : ::fdopen(copy, "wb");
        if (!file) {
            Error problem = systemError("the bytes cannot be written");
            if (copy >= 0)
                ::close(copy);
            return problem;
        }
        ErrorOr<void> done = write(file);
        if (std::fclose(file) != 0 && done)
            done = systemError("the bytes cannot be written");
        return done;
    };
    return replace(target, throughStream, durability, folder, Refill::Impossible);
}

ErrorOr<void> withBytes(const fs::path& target, std::string_view bytes, Durability durability,
                        Folder folder) {
    return replace(
        target, [&](int fd) { return writeAll(fd, bytes); }, durability, folder, Refill::Possible);
}

} // namespace replaceFile
