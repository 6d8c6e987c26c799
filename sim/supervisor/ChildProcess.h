#pragma once

#include "sim/CommandRegistry.h"
#include "sim/supervisor/ChildChannel.h"
#include "sim/supervisor/LentFrames.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

// A device process that the supervisor started: this simulator's own program run as
// `trivela-sim child ROLE --root DIR`, talking over a socket pair. It dies with the supervisor (the kernel
// ends it when its parent goes), and the supervisor ends it, by its own process id only, when it goes.
class ChildProcess {
public:
    // The process's end of the socket closed: it has ended, or is ending.
    class Gone : public ScenarioError {
    public:
        using ScenarioError::ScenarioError;
    };

    ChildProcess(const std::filesystem::path& program, const std::string& role,
                 const std::filesystem::path& root);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const std::string& role() const { return m_role; }
    pid_t pid() const { return m_pid; }
    // The memory the process draws its frames into, lent out frame by frame, when it could be made; else
    // the pixels follow the answer.
    LentFrames* frames() { return m_frames ? &*m_frames : nullptr; }

    // One request and its answer; throws Gone when the process has gone.
    ChildChannel::Message request(const nlohmann::json& header);
    // Requests in flight to several processes at once: send to each, then collect each answer.
    void post(const nlohmann::json& header);
    ChildChannel::Message collect();
    // Reads the answers still owed, when a request to another process failed between post and collect.
    void discardAnswers();

    // Whether the process has ended or its socket has closed; reaps it when it has ended, without waiting.
    bool gone();
    // How a gone process ended, as launchd tells it ("Killed: 9", "Exited with code: 1"). Waits a second
    // for it to end, then ends it.
    std::string end();

private:
    bool reaped(int options);

    std::string m_role;
    pid_t m_pid = -1;
    std::optional<LentFrames> m_frames;
    std::unique_ptr<ChildChannel> m_channel;
    bool m_channelClosed = false;
    int m_owed = 0;              // answers to requests posted and not yet collected
    std::optional<int> m_status; // waitpid's, once reaped
};
