#pragma once

#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// A simulated device driven by scenario lines, as a user of trivela-sim drives it.
class SimulatedDevice {
public:
    SimulatedDevice() : m_simulator(std::nullopt, m_out), m_runner(m_simulator) {}
    // A device whose root folder another process of the same device shares; it is left in place.
    explicit SimulatedDevice(const std::filesystem::path& root)
        : m_simulator(root, m_out), m_runner(m_simulator) {}

    // Runs each line of the script; a line that cannot run fails the test.
    void run(const std::string& script);
    // Runs the script and answers its exit status, for scripts that are meant to fail.
    int status(const std::string& script);
    nlohmann::json dump(const std::string& what);
    // How many lines of the system log read exactly so.
    long logCount(const std::string& line);
    // The extension's own state, as `dump extension` reports it.
    nlohmann::json extension() { return dump("extension"); }
    // Puts fields of the extension's state in place before the user's next step.
    void setExtension(const nlohmann::json& fields) { m_simulator.setExtensionState(fields); }

    Simulator& simulator() { return m_simulator; }

private:
    std::ostringstream m_out;
    Simulator m_simulator;
    ScenarioRunner m_runner;
};
