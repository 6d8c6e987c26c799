#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// What stat says of a file's identity and last change. Two equal snapshots name the same bytes only when
// the change is older than the file system's timestamp granularity (see isSettledAt): within one tick two
// writes of the same size leave the same snapshot. The inode alone is no key: an atomic replace may reuse
// the inode number of the file it replaced.
struct FileSnapshot {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::int64_t ctimeNs = 0;
    bool regular = false;
    // Readability as for the device's user: the owner's read bit.
    bool ownerReadable = false;

    static std::optional<FileSnapshot> ofPath(const std::filesystem::path& path);
    static std::optional<FileSnapshot> ofDescriptor(int fd);

    // True when a later change of the file cannot leave this snapshot: its last change lies further back
    // than the coarsest timestamp granularity we allow for (two seconds, FAT's) from `nowNs`, the real time
    // taken before the snapshot. This is the racy-clean rule of version-control index files.
    bool isSettledAt(std::int64_t nowNs) const;

    bool operator==(const FileSnapshot&) const = default;
};

// The real time in nanoseconds, the clock file timestamps are taken from.
std::int64_t realTimeNs();
