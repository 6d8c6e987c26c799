#pragma once

#include <istream>
#include <string>

class Simulator;

// Runs a scenario: one command a line; blank lines and lines starting with # are skipped.
class ScenarioRunner {
public:
    explicit ScenarioRunner(Simulator& simulator) : m_simulator(simulator) {}

    // Answers the exit status: 0, or 2 after reporting the first line that could not run.
    int run(std::istream& script, const std::string& scriptName);
    // Runs one line; throws ScenarioError when it cannot.
    void runLine(const std::string& line);

private:
    Simulator& m_simulator;
};
