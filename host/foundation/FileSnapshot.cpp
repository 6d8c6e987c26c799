/*
 * Turns the result of stat or fstat into a FileSnapshot through one shared conversion, so
 * snapshots taken by path and by descriptor compare equal for the same unchanged file.
 */
#include "host/foundation/FileSnapshot.h"

#include <sys/stat.h>
#include <time.h>

namespace {

constexpr std::int64_t timestampGranularityNs = 2'000'000'000;

std::int64_t nanoseconds(const timespec& time) {
    return std::int64_t(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileSnapshot snapshotOf(const struct stat& info) {
    return {std::uint64_t(info.st_dev),   std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            nanoseconds(info.st_mtim),    nanoseconds(info.st_ctim),  S_ISREG(info.st_mode),
            (info.st_mode & S_IRUSR) != 0};
}

} // namespace

// Follows symlinks, so the snapshot is of the target; a dangling link gives nothing.
std::optional<FileSnapshot> FileSnapshot::ofPath(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return snapshotOf(info);
}

std::optional<FileSnapshot> FileSnapshot::ofDescriptor(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return std::nullopt;
    return snapshotOf(info);
}

bool FileSnapshot::isSettledAt(std::int64_t nowNs) const {
    // With a change at 10 s, a `nowNs` of exactly 12 s is not yet settled; one nanosecond later
    // is.
    return ctimeNs < nowNs - timestampGranularityNs;
}

std::int64_t realTimeNs() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return nanoseconds(now);
}
