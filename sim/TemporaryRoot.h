#pragma once

#include <filesystem>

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

private:
    std::filesystem::path m_path;
};
