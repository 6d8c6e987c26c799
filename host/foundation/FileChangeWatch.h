#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The kernel's word (inotify) that a file may have changed, so that a reader can keep what it parsed
// without a stat per read. The file's folder and every folder above it, up to the device root, are
// watched for the one name below each; any event about that name, about a watched folder itself, or a
// lost event counts as a change. The kernel's queue is read without blocking at most once per run-loop
// event, and again after this process wrote a file: inside one event an unchanged file costs no system
// call at all. All watches of a process share one queue.
class FileChangeWatch {
public:
    // Watches `file`, a host path inside `root` reached without symlinks; null when the kernel cannot
    // (no inotify, too many watches), and then the caller keeps to stat snapshots.
    static std::unique_ptr<FileChangeWatch> start(const std::filesystem::path& root,
                                                  const std::filesystem::path& file);
    ~FileChangeWatch();
    FileChangeWatch(const FileChangeWatch&) = delete;
    FileChangeWatch& operator=(const FileChangeWatch&) = delete;

    // Whether the file may have changed since the watch started or since this last answered true.
    bool mayHaveChanged();

    // A file written by this process: the next question reads the kernel's queue again, even inside the
    // same event, since the write's own events are queued by now.
    static void noteLocalWrite();

    struct Watched {
        int descriptor;
        std::string name;
    };

    // Only the queue marks a watch changed.
    class ChangedKey {
        friend class FileChangeQueue;
        ChangedKey() = default;
    };
    void markChanged(ChangedKey) { m_changed = true; }
    const std::vector<Watched>& watched() const { return m_watched; }

private:
    explicit FileChangeWatch(std::vector<Watched> watched) : m_watched(std::move(watched)) {}

    std::vector<Watched> m_watched;
    bool m_changed = false;
};
