#include "sim/supervisor/ChildProcess.h"

#include "host/foundation/FileDescriptor.h"
#include "sim/CommandRegistry.h"
#include "sim/TemporaryRoot.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The socket's end in the child is always this descriptor.
constexpr int childChannelFd = 3;

[[noreturn]] void execChild(const std::string& program, const std::string& role, const std::string& root,
                            FileDescriptor channel, pid_t parent) {
    // Ends this process when the supervisor does; the check after closes the race with an early exit.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    if (channel.get() == childChannelFd) {
        // dup2 would clear close-on-exec on a copy; the descriptor that is already 3 is cleared here.
        fcntl(channel.release(), F_SETFD, 0);
    } else {
        dup2(channel.get(), childChannelFd);
        channel.close();
    }
    execl(program.c_str(), program.c_str(), "child", role.c_str(), "--root", root.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
}

} // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program, const std::string& role,
                           const std::filesystem::path& root)
    : m_role(role) {
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
        throw ScenarioError("cannot make the socket to the " + role + " process");
    FileDescriptor ours(fds[0]), theirs(fds[1]);
    pid_t parent = getpid();
    m_pid = fork();
    if (m_pid < 0)
        throw ScenarioError("cannot start the " + role + " process");
    if (m_pid == 0) {
        ours.close();
        execChild(program.string(), role, root.string(), std::move(theirs), parent);
    }
    theirs.close();
    TemporaryRoot::tieChild(m_pid);
    m_channel = std::make_unique<ChildChannel>(std::move(ours));
}

ChildProcess::~ChildProcess() {
    m_channel.reset(); // the child reads the end of its input and leaves by itself
    if (m_pid <= 0)
        return;
    reap();
    TemporaryRoot::untieChild(m_pid);
}

void ChildProcess::reap() const {
    for (int tries = 0; tries < 200; ++tries) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        usleep(5000);
    }
    kill(m_pid, SIGKILL); // our own child, by its id
    waitpid(m_pid, nullptr, 0);
}

void ChildProcess::post(const nlohmann::json& header) {
    if (!m_channel->send(header))
        throw ScenarioError("the " + m_role + " process has gone");
}

ChildChannel::Message ChildProcess::collect() {
    std::optional<ChildChannel::Message> answer = m_channel->receive();
    if (!answer)
        throw ScenarioError("the " + m_role + " process has gone");
    return std::move(*answer);
}

ChildChannel::Message ChildProcess::request(const nlohmann::json& header) {
    post(header);
    return collect();
}
