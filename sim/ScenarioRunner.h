#pragma once

#include "sim/ScenarioDevice.h"
#include "sim/expect/Expectation.h"

#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

// A scenario line without the blanks around it.
std::string trimmedLine(const std::string& line);

// How a script ended: every line ran (0), an expectation did not hold (1), or a line could not run (2).
struct ScriptOutcome {
    int status = 0;
    int line = 0; // the line that stopped it
    std::string message;
    std::optional<PictureMismatch> pictures;
};
// Runs each line of a script in turn, up to the first line that throws.
ScriptOutcome runScriptLines(std::istream& script, const std::function<void(const std::string&)>& runLine);
// Runs each line of a script in turn; after the first line that throws, reports it on stderr with its
// number (once `out` is flushed) and answers 2, or 1 when it was an expectation that did not hold. Answers 0
// when every line ran.
int runScript(std::istream& script, const std::string& scriptName, std::ostream& out,
              const std::function<void(const std::string&)>& runLine);
// Reads a line by the registry: nothing for a blank line or a comment. Throws ScenarioError for an
// unknown command or arguments its check refuses.
std::optional<ScenarioLine> readScenarioLine(const std::string& line);

// The one scenario interpreter, for a device in this process and for the supervisor alike: one command
// a line; blank lines and lines starting with # are skipped.
class ScenarioRunner {
public:
    explicit ScenarioRunner(ScenarioDevice& device) : m_device(device) {}

    // Answers the exit status: 0, or 2 after reporting the first line that could not run.
    int run(std::istream& script, const std::string& scriptName);
    // Runs one line; throws ScenarioError when it cannot. A device process under the supervisor takes
    // lines the supervisor has checked against the device as a whole (the Settings app's process never
    // boots, yet takes touches), so it skips the check for a booted device.
    enum class Phase { Checked, Unchecked };
    void runLine(const std::string& line, Phase phase = Phase::Checked);

private:
    ScenarioDevice& m_device;
};
