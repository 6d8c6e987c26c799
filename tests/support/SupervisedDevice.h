#pragma once

#include "sim/BuildPaths.h"
#include "sim/supervisor/Supervisor.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// A device under the supervisor, its SpringBoard and Settings app in processes of their own, driven by
// scenario lines as `trivela-sim run` drives it.
class SupervisedDevice {
public:
    SupervisedDevice() : m_supervisor({buildPaths::simulator(), std::nullopt}, m_out) {}

    // Runs each line of the script; a line that cannot run fails the test.
    void run(const std::string& script);
    // Runs the script and answers the first line's error, or an empty string when every line ran.
    std::string error(const std::string& script);
    nlohmann::json dump(const std::string& what);

    Supervisor& supervisor() { return m_supervisor; }

private:
    std::ostringstream m_out;
    Supervisor m_supervisor;
};
