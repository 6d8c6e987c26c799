/*
 * Keeps the simulated pids and maps signals onto them. host::kill() checks its arguments, then
 * ends the process through end(), which tells the exit handler.
 */
#include "host/springboard/ProcessTable.h"

#include "host/runtime/NeverDestroyed.h"

#include <algorithm>
#include <cerrno>

ProcessTable& ProcessTable::shared() {
    static NeverDestroyed<ProcessTable> table;
    return table;
}

int ProcessTable::spawn(const std::string& bundleIdentifier, int wantedPid) {
    int pid = wantedPid;
    // With 100 free, a wanted 100 is granted without moving m_nextPid; the next automatic pid then
    // skips it and becomes 101.
    if (pid < 1 || m_processes.count(pid)) {
        while (m_processes.count(m_nextPid))
            ++m_nextPid;
        pid = m_nextPid++;
    }
    m_processes[pid] = bundleIdentifier;
    return pid;
}

bool ProcessTable::isAlive(int pid) const {
    return m_processes.count(pid) > 0;
}

bool ProcessTable::end(int pid) {
    // Erased before the handler runs, so a handler that ends the same pid again gets false and the
    // exit is told once.
    if (!m_processes.erase(pid))
        return false;
    if (m_exitHandler)
        m_exitHandler(pid);
    return true;
}

namespace host {

namespace {

constexpr int terminatingSignals[] = {1, 2, 3, 6, 9, 15};
constexpr int highestSignal = 31;

} // namespace

int kill(int pid, int signal) {
    if (signal < 0 || signal > highestSignal) {
        errno = EINVAL;
        return -1;
    }
    if (pid < 1) {
        errno = EPERM;
        return -1;
    }
    ProcessTable& table = ProcessTable::shared();
    // Checked before the signal is looked at, so signal 0 also reports an unknown pid.
    if (!table.isAlive(pid)) {
        errno = ESRCH;
        return -1;
    }
    if (std::find(std::begin(terminatingSignals), std::end(terminatingSignals), signal) !=
        std::end(terminatingSignals))
        table.end(pid);
    return 0;
}

} // namespace host
