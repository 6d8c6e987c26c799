#pragma once

#include "host/foundation/FileChangeWatch.h"
#include "host/foundation/FileSnapshot.h"
#include "host/foundation/StatSource.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// One device file, read again only when it may have changed, so that whatever is parsed from it can be
// kept. Where the kernel tells of changes (see FileChangeWatch) and no symlink lies on the path, no word
// of a change answers "unchanged", without a stat. Elsewhere a stat snapshot that still matches and is
// settled (see FileSnapshot) answers "unchanged" at the cost of one stat; an unsettled one is checked by
// reading the bytes again and comparing them. The device path is resolved, with the device's no-escape
// rule, at the first read and again whenever the file may have changed or is gone, and at every question
// when a symlink lies on the path. Only regular files of at most `maxBytes` that the device's user may
// read (the owner's read bit, as DeviceFileSystem decides) are read.
class WatchedFile {
public:
    WatchedFile(std::string devicePath, std::size_t maxBytes, const StatSource& stats = StatSource::kernel());

    // Brings contents() in line with the file; answers whether they differ from the last call's.
    bool refresh();
    // The file's bytes; nothing when it is missing, unreadable, not a regular file or too big.
    const std::optional<std::string>& contents() const { return m_contents; }
    // The last read may have caught the file halfway through a rewrite: it changed while it was read,
    // or its last change is too recent to tell.
    bool mayBeTorn() const { return m_changedWhileRead || (m_snapshot && !m_settled); }

private:
    std::optional<std::filesystem::path> resolvedPath() const;
    bool readAgain(const std::string& root);
    void readResolved();

    std::string m_devicePath;
    std::size_t m_maxBytes;
    const StatSource* m_stats;
    bool m_hasRead = false;
    std::string m_root;
    std::optional<std::filesystem::path> m_hostPath;
    bool m_throughSymlink = false;
    // Started before each read of a freshly resolved path; null where the kernel does not tell.
    std::unique_ptr<FileChangeWatch> m_watch;
    // Of the file whose bytes contents() holds; nothing when there is none or it changed while read.
    std::optional<FileSnapshot> m_snapshot;
    bool m_settled = false;
    bool m_changedWhileRead = false;
    std::optional<std::string> m_contents;
};
