#include "sim/supervisor/ChildProcess.h"

#include "host/foundation/FileDescriptor.h"
#include "sim/CommandRegistry.h"
#include "sim/TemporaryRoot.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The socket's end in the child is always this descriptor, and the shared frame (when there is one) the next.
constexpr int childChannelFd = 3;
constexpr int childFrameFd = 4;

// Puts the channel and the shared frame at their numbers in the child, open across exec. Between fork and
// exec: no allocation. Both are first moved above the targets, so that no dup2 closes one still to be placed.
void placeDescriptors(int channel, int frame) {
    const int movedChannel = fcntl(channel, F_DUPFD_CLOEXEC, 10);
    const int movedFrame = frame >= 0 ? fcntl(frame, F_DUPFD_CLOEXEC, 10) : -1;
    if (movedChannel < 0 || dup2(movedChannel, childChannelFd) < 0 ||
        (movedFrame >= 0 && dup2(movedFrame, childFrameFd) < 0))
        _exit(127);
}

[[noreturn]] void execChild(const std::string& program, const std::string& role, const std::string& root,
                            int channel, int frame, pid_t parent) {
    // Ends this process when the supervisor does; the check after closes the race with an early exit.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    placeDescriptors(channel, frame);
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
    if (std::optional<SharedFrame> memory = SharedFrame::make())
        m_frames.emplace(std::make_shared<SharedFrame>(std::move(*memory)));
    // Made before the fork: the child of a process with threads may not allocate.
    const std::string programText = program.string(), rootText = root.string();
    pid_t parent = getpid();
    m_pid = TemporaryRoot::forkTiedChild();
    if (m_pid < 0)
        throw ScenarioError("cannot start the " + role + " process");
    if (m_pid == 0) {
        ours.close();
        execChild(programText, role, rootText, theirs.get(), m_frames ? m_frames->fd() : -1, parent);
    }
    theirs.close();
    m_channel = std::make_unique<ChildChannel>(std::move(ours));
}

ChildProcess::~ChildProcess() {
    m_channel.reset(); // the child reads the end of its input and leaves by itself
    if (m_pid > 0)
        end();
}

bool ChildProcess::reaped(int options) {
    if (m_status)
        return true;
    int status = 0;
    if (TemporaryRoot::reapTiedChild(m_pid, &status, options) != m_pid)
        return false;
    m_status = status;
    return true;
}

bool ChildProcess::gone() {
    return reaped(WNOHANG) || m_channelClosed;
}

std::string ChildProcess::end() {
    for (int tries = 0; tries < 200 && !reaped(WNOHANG); ++tries)
        usleep(5000);
    if (!reaped(WNOHANG)) {
        kill(m_pid, SIGKILL); // our own child, by its id
        reaped(0);
    }
    const int status = m_status.value_or(0);
    if (WIFSIGNALED(status)) {
        const char* description = sigdescr_np(WTERMSIG(status));
        return std::string(description ? description : "Signal") + ": " + std::to_string(WTERMSIG(status));
    }
    return "Exited with code: " + std::to_string(WEXITSTATUS(status));
}

void ChildProcess::post(const nlohmann::json& header) {
    if (m_channelClosed || !m_channel->send(header)) {
        m_channelClosed = true;
        throw Gone("the " + m_role + " process has gone");
    }
    ++m_owed;
}

ChildChannel::Message ChildProcess::collect() {
    std::optional<ChildChannel::Message> answer = m_channelClosed ? std::nullopt : m_channel->receive();
    if (!answer) {
        m_channelClosed = true;
        throw Gone("the " + m_role + " process has gone");
    }
    --m_owed;
    return std::move(*answer);
}

void ChildProcess::discardAnswers() {
    try {
        while (m_owed > 0)
            collect();
    } catch (const Gone&) {
    }
    m_owed = 0;
}

ChildChannel::Message ChildProcess::request(const nlohmann::json& header) {
    post(header);
    return collect();
}
