#include "host/foundation/FileChangeWatch.h"

#include "host/foundation/FileDescriptor.h"
#include "host/foundation/ReadinessWatch.h"
#include "host/foundation/RunLoop.h"
#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

// The process's one inotify queue and the watches that listen to it, by watch descriptor.
class FileChangeQueue {
public:
    static FileChangeQueue& shared() {
        static NeverDestroyed<FileChangeQueue> queue;
        return queue;
    }

    FileChangeQueue()
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_readiness(std::make_unique<ReadinessWatch>(m_fd.get())) {
        // A forked child shares the parent's queue: reading it would take the parent's events away.
        ::pthread_atfork(nullptr, nullptr, [] { shared().m_forked = true; });
    }

    bool available() {
        startAgainAfterAFork();
        return bool(m_fd);
    }

    // A watch descriptor for a folder, shared by every watch of it; -1 when the kernel refuses. The kernel
    // answers the descriptor it already has for the folder, so it is asked once per folder, until word
    // comes that a watched folder went or moved.
    int watchFolder(const fs::path& folder) {
        if (auto known = m_folderDescriptors.find(folder.native()); known != m_folderDescriptors.end())
            return known->second;
        const int descriptor = ::inotify_add_watch(m_fd.get(), folder.c_str(), folderEvents);
        if (descriptor >= 0)
            m_folderDescriptors.emplace(folder.native(), descriptor);
        return descriptor;
    }

    void subscribe(FileChangeWatch& watch) {
        for (const FileChangeWatch::Watched& watched : watch.watched())
            m_listeners[watched.descriptor].push_back(&watch);
    }
    void unsubscribe(FileChangeWatch& watch) {
        for (const FileChangeWatch::Watched& watched : watch.watched()) {
            std::vector<FileChangeWatch*>& listeners = m_listeners[watched.descriptor];
            std::erase(listeners, &watch);
            if (listeners.empty())
                m_listeners.erase(watched.descriptor);
        }
    }

    // Reads whatever the kernel queued, unless that was done already in this run-loop event and this
    // process wrote nothing since.
    void poll() {
        startAgainAfterAFork();
        const std::uint64_t event = RunLoop::main().currentEvent();
        if (event != 0 && event == m_polledInEvent && m_localWrites == m_localWritesAtPoll)
            return;
        m_polledInEvent = event;
        m_localWritesAtPoll = m_localWrites;
        // A quiet queue costs no system call where the kernel can say so.
        if (!m_readiness->mayBeReadable())
            return;
        drain();
        m_readiness->rearm();
    }

    void noteLocalWrite() { ++m_localWrites; }

private:
    static constexpr std::uint32_t folderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                                  IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB | IN_DELETE_SELF |
                                                  IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;

    // The child's own queue; the watches it inherited name the parent's, so each counts as changed and
    // its owner starts a new one.
    void startAgainAfterAFork() {
        if (!m_forked)
            return;
        m_forked = false;
        m_fd = FileDescriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        m_readiness = std::make_unique<ReadinessWatch>(m_fd.get());
        for (auto& [descriptor, listeners] : m_listeners)
            markAll(listeners);
        m_listeners.clear();
        m_folderDescriptors.clear();
    }

    void drain() {
        alignas(inotify_event) std::array<char, 16384> buffer;
        for (;;) {
            const ssize_t length = ::read(m_fd.get(), buffer.data(), buffer.size());
            if (length <= 0)
                return;
            for (ssize_t offset = 0; offset < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + offset);
                dispatch(*event);
                offset += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

    void dispatch(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            m_folderDescriptors.clear();
            for (auto& [descriptor, listeners] : m_listeners)
                markAll(listeners);
            return;
        }
        if (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED))
            m_folderDescriptors.clear();
        auto found = m_listeners.find(event.wd);
        if (found == m_listeners.end())
            return;
        // An event about the folder itself (moved, removed, unwatched) has no name and concerns every
        // file below it.
        const bool aboutFolder =
            event.len == 0 || (event.mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED));
        const std::string_view name = event.len ? std::string_view(event.name) : std::string_view();
        for (FileChangeWatch* watch : found->second) {
            for (const FileChangeWatch::Watched& watched : watch->watched()) {
                if (watched.descriptor == event.wd && (aboutFolder || watched.name == name))
                    watch->markChanged({});
            }
        }
    }

    static void markAll(const std::vector<FileChangeWatch*>& listeners) {
        for (FileChangeWatch* watch : listeners)
            watch->markChanged({});
    }

    FileDescriptor m_fd;
    std::unique_ptr<ReadinessWatch> m_readiness;
    bool m_forked = false;
    std::unordered_map<int, std::vector<FileChangeWatch*>> m_listeners;
    // By host path. A folder that went or moved takes its descriptor, and those of the folders below it,
    // elsewhere or nowhere: all are forgotten at that word. A watch that took a stale one before the word
    // was read also listens, along its path, to the folder that went or the one above it, and the word
    // marks it changed, so that its owner starts again.
    std::unordered_map<std::string, int> m_folderDescriptors;
    std::uint64_t m_polledInEvent = 0;
    std::uint64_t m_localWrites = 0;
    std::uint64_t m_localWritesAtPoll = 0;
};

std::unique_ptr<FileChangeWatch> FileChangeWatch::start(const fs::path& root, const fs::path& file) {
    FileChangeQueue& queue = FileChangeQueue::shared();
    const fs::path relative = file.lexically_relative(root);
    if (!queue.available() || relative.empty() || *relative.begin() == "..")
        return nullptr;
    std::vector<Watched> watched;
    fs::path folder = root;
    for (const fs::path& part : relative) {
        const int descriptor = queue.watchFolder(folder);
        if (descriptor < 0) {
            // A folder that is not there yet: its parent's watch sees it come.
            if (watched.empty() || (errno != ENOENT && errno != ENOTDIR))
                return nullptr;
            break;
        }
        watched.push_back({descriptor, part.string()});
        folder /= part;
    }
    std::unique_ptr<FileChangeWatch> watch(new FileChangeWatch(std::move(watched)));
    queue.subscribe(*watch);
    return watch;
}

FileChangeWatch::~FileChangeWatch() {
    FileChangeQueue::shared().unsubscribe(*this);
}

bool FileChangeWatch::mayHaveChanged() {
    FileChangeQueue::shared().poll();
    return std::exchange(m_changed, false);
}

void FileChangeWatch::noteLocalWrite() {
    FileChangeQueue::shared().noteLocalWrite();
}
