#pragma once

#include "host/foundation/FileSnapshot.h"

#include <cstdint>
#include <filesystem>
#include <optional>

// Where a WatchedFile takes its snapshots and the real time from: the kernel, or a test's stand-in that
// shows what a file system of coarse timestamps shows, whatever this machine's file system does.
class StatSource {
public:
    virtual ~StatSource() = default;
    virtual std::optional<FileSnapshot> ofPath(const std::filesystem::path& path) const = 0;
    virtual std::optional<FileSnapshot> ofDescriptor(int fd) const = 0;
    virtual std::int64_t nowNs() const = 0;

    // stat, fstat and the real-time clock; it lives as long as the process.
    static const StatSource& kernel();
};
