#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>

class Simulator;

// A scenario line without the blanks around it.
std::string trimmedLine(const std::string& line);
// Runs each line of a script in turn; after the first line that throws, reports it on stderr with its
// number (once `out` is flushed) and answers 2, or 1 when it was an expectation that did not hold. Answers 0
// when every line ran.
int runScript(std::istream& script, const std::string& scriptName, std::ostream& out,
              const std::function<void(const std::string&)>& runLine);

// Runs a scenario: one command a line; blank lines and lines starting with # are skipped.
class ScenarioRunner {
public:
    explicit ScenarioRunner(Simulator& simulator) : m_simulator(simulator) {}

    // Answers the exit status: 0, or 2 after reporting the first line that could not run.
    int run(std::istream& script, const std::string& scriptName);
    // Runs one line; throws ScenarioError when it cannot. The Settings app's process never boots
    // SpringBoard, so the touches sent to its open app skip the check for a booted device.
    enum class Phase { Checked, Unchecked };
    void runLine(const std::string& line, Phase phase = Phase::Checked);

private:
    Simulator& m_simulator;
};
