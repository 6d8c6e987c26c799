#include "sim/TemporaryRoot.h"

#include "host/runtime/NeverDestroyed.h"
#include "sim/CommandRegistry.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The roots alive in this process. A signal handler may do almost nothing, so it only wakes a thread
// through a pipe, and that thread removes the roots and ends the process.
struct LiveRoots {
    std::mutex lock;
    std::set<fs::path> paths;
    std::set<pid_t> children;
    pid_t owner = 0;
    int wakeUp[2] = {-1, -1};
};

LiveRoots& liveRoots() {
    static NeverDestroyed<LiveRoots> roots; // the thread may use it until the very end
    return roots;
}

void onEndingSignal(int signal) {
    LiveRoots& roots = liveRoots();
    // A child forked from this process has no cleaning thread and no roots of its own: it ends as usual.
    if (getpid() != roots.owner) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] auto written = write(roots.wakeUp[1], &byte, 1);
}

[[noreturn]] void removeRootsWhenSignalled() {
    LiveRoots& roots = liveRoots();
    unsigned char signal = 0;
    while (read(roots.wakeUp[0], &signal, 1) != 1) {
    }
    std::lock_guard guard(roots.lock);
    for (pid_t child : roots.children) {
        kill(child, SIGKILL); // our own child, by its id
        waitpid(child, nullptr, 0);
    }
    for (const fs::path& path : roots.paths) {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    // The shell's status for a process ended by this signal.
    _exit(128 + signal);
}

void installSignalCleanup() {
    LiveRoots& roots = liveRoots();
    roots.owner = getpid();
    if (pipe2(roots.wakeUp, O_CLOEXEC) != 0)
        return;
    std::thread(removeRootsWhenSignalled).detach();
    for (int signal : endingSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        if (previous.sa_handler ==
            SIG_IGN) // a run started to ignore it, in the background, keeps ignoring it
            continue;
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        // The main thread's reads go on as if nothing happened until the cleaning thread ends the process.
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "trivela-device-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw ScenarioError("cannot create a temporary device root");
    return pattern;
}

} // namespace

TemporaryRoot::TemporaryRoot() {
    static std::once_flag installed;
    std::call_once(installed, installSignalCleanup);
    LiveRoots& roots = liveRoots();
    std::lock_guard guard(roots.lock);
    m_path = makeTemporaryFolder();
    roots.paths.insert(m_path);
}

TemporaryRoot::~TemporaryRoot() {
    LiveRoots& roots = liveRoots();
    std::lock_guard guard(roots.lock);
    roots.paths.erase(m_path);
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

pid_t TemporaryRoot::forkTiedChild() {
    LiveRoots& roots = liveRoots();
    std::lock_guard guard(roots.lock);
    const pid_t pid = fork();
    if (pid > 0)
        roots.children.insert(pid);
    return pid;
}

pid_t TemporaryRoot::reapTiedChild(pid_t pid, int* status, int options) {
    LiveRoots& roots = liveRoots();
    std::lock_guard guard(roots.lock);
    const pid_t reaped = waitpid(pid, status, options);
    if (reaped == pid || (reaped < 0 && errno == ECHILD))
        roots.children.erase(pid);
    return reaped;
}
