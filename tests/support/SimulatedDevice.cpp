/*
 * Passes scenario lines to the runner and takes a dump's answer from m_out, where run() makes a
 * throwing line a test failure and drops the rest of the script.
 */
#include "tests/support/SimulatedDevice.h"

#include <algorithm>
#include <gtest/gtest.h>

void SimulatedDevice::run(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        try {
            m_runner.runLine(line);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "\"" << line << "\": " << error.what();
            return;
        }
    }
}

int SimulatedDevice::status(const std::string& script) {
    std::istringstream lines(script);
    return m_runner.run(lines, "test");
}

nlohmann::json SimulatedDevice::dump(const std::string& what) {
    // Earlier output is cleared so that the parser gets the dump alone; empty output gives a null
    // value instead of a parse error, and logCount then counts 0.
    m_out.str("");
    run("dump " + what);
    std::string text = m_out.str();
    return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
}

long SimulatedDevice::logCount(const std::string& line) {
    const nlohmann::json lines = dump("log");
    return std::count(lines.begin(), lines.end(), line);
}
