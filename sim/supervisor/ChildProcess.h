#pragma once

#include "sim/supervisor/ChildChannel.h"

#include <filesystem>
#include <memory>
#include <string>
#include <sys/types.h>

// A device process that the supervisor started: this simulator's own program run as
// `trivela-sim child ROLE --root DIR`, talking over a socket pair. It dies with the supervisor (the kernel
// ends it when its parent goes), and the supervisor ends it, by its own process id only, when it goes.
class ChildProcess {
public:
    ChildProcess(const std::filesystem::path& program, const std::string& role,
                 const std::filesystem::path& root);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    const std::string& role() const { return m_role; }
    pid_t pid() const { return m_pid; }

    // One request and its answer; throws ScenarioError when the process has gone.
    ChildChannel::Message request(const nlohmann::json& header);
    // Requests in flight to several processes at once: send to each, then collect each answer.
    void post(const nlohmann::json& header);
    ChildChannel::Message collect();

private:
    // Waits a second for the child to leave, then ends it.
    void reap() const;

    std::string m_role;
    pid_t m_pid = -1;
    std::unique_ptr<ChildChannel> m_channel;
};
