#pragma once

#include "host/foundation/FileSnapshot.h"
#include "host/foundation/StatSource.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// One device file, read again only when it may have changed, so that whatever is parsed from it can be
// kept. A stat snapshot that still matches and is settled (see FileSnapshot) answers "unchanged" at the
// cost of one stat; an unsettled one is checked by reading the bytes again and comparing them. The device
// path is resolved, with the device's no-escape rule, at the first read and again whenever the snapshot
// does not match or the file is gone. Only regular files of at most `maxBytes` that the device's user may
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
    bool stillUnchanged(const std::string& root) const;
    void read(const std::string& root, bool resolve);
    void readResolved();

    std::string m_devicePath;
    std::size_t m_maxBytes;
    const StatSource* m_stats;
    bool m_hasRead = false;
    std::string m_root;
    std::optional<std::filesystem::path> m_hostPath;
    // Of the file whose bytes contents() holds; nothing when there is none or it changed while read.
    std::optional<FileSnapshot> m_snapshot;
    bool m_settled = false;
    bool m_changedWhileRead = false;
    std::optional<std::string> m_contents;
};
