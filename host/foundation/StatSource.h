#pragma once

#include "host/foundation/FileChangeWatch.h"
#include "host/foundation/FileSnapshot.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

// Where a WatchedFile takes its snapshots, the real time and word of changes from: the kernel, or a test's
// stand-in that shows what a file system of coarse timestamps and no change notifications shows, whatever
// this machine's file system does.
class StatSource {
public:
    virtual ~StatSource() = default;
    virtual std::optional<FileSnapshot> ofPath(const std::filesystem::path& path) const = 0;
    virtual std::optional<FileSnapshot> ofDescriptor(int fd) const = 0;
    virtual std::int64_t nowNs() const = 0;
    // Word of changes of `file` inside `root`, where there is any (see FileChangeWatch).
    virtual std::unique_ptr<FileChangeWatch> watch(const std::filesystem::path& root,
                                                   const std::filesystem::path& file) const {
        (void)root, (void)file;
        return nullptr;
    }

    // stat, fstat, the real-time clock and inotify; it lives as long as the process.
    static const StatSource& kernel();
};
