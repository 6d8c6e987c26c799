#pragma once

#include <filesystem>
#include <sys/types.h>

// A fresh device root in the temporary folder, removed when it goes out of scope, and also when the
// process is ended by SIGINT or SIGTERM, which would otherwise skip every destructor.
class TemporaryRoot {
public:
    // Throws ScenarioError when no folder can be made.
    TemporaryRoot();
    ~TemporaryRoot();
    TemporaryRoot(const TemporaryRoot&) = delete;
    TemporaryRoot& operator=(const TemporaryRoot&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // A child process of ours that writes into the roots: a signal ends it before the roots go, so that it
    // cannot make files in a root after its removal. Forked and reaped under the lock the removal holds:
    // no child starts once the removal has begun, and none is signalled after its id has been reaped.
    // Answers fork's result; the child must exec or _exit.
    static pid_t forkTiedChild();
    // waitpid on a tied child; once it is reaped, it is untied. Answers waitpid's result.
    static pid_t reapTiedChild(pid_t pid, int* status, int options);

private:
    std::filesystem::path m_path;
};
