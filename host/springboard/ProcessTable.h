#pragma once

#include <functional>
#include <map>
#include <string>

// The processes of the simulated device. Apps run here as process ids, never as processes of this host:
// a signal to one of them ends it in this table and nowhere else.
class ProcessTable {
public:
    // Told when a process has ended, by a signal or by SpringBoard ending it.
    using ExitHandler = std::function<void(int pid)>;

    static constexpr int firstPid = 100;

    static ProcessTable& shared();

    // Starts a process for the app and answers its pid: the wanted one when it is free, else a new one.
    int spawn(const std::string& bundleIdentifier, int wantedPid = 0);
    bool isAlive(int pid) const;

    // Removes the process and tells the exit handler; false when there was none.
    bool end(int pid);
    void setExitHandler(ExitHandler handler) { m_exitHandler = std::move(handler); }

private:
    std::map<int, std::string> m_processes;
    int m_nextPid = firstPid;
    ExitHandler m_exitHandler;
};

namespace host {

// kill(2) on the simulated device. Signal 0 tests that the process exists; the terminating signals (HUP,
// INT, QUIT, ABRT, KILL, TERM) end it; others are delivered and ignored. A pid below 1 would name a process
// group or every process, which no caller here may signal: it fails with EPERM. An unknown pid fails with
// ESRCH and a signal number out of range with EINVAL, each answering -1.
int kill(int pid, int signal);

} // namespace host
