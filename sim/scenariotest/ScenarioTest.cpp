#include "sim/scenariotest/ScenarioTest.h"

#include "sim/TemporaryRoot.h"
#include "sim/supervisor/Supervisor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

ScriptOutcome runOnItsOwnDevice(const fs::path& script, const ScenarioTestOptions& options) {
    try {
        std::istringstream lines(readScenarioFile(script));
        TemporaryRoot outputs;
        std::ostringstream dumps; // a test's dumps are for its expectations, not for the terminal
        Supervisor supervisor({options.program, std::nullopt}, dumps);
        supervisor.files() = {outputs.path(), script.parent_path(), options.updateReferences};
        return runScriptLines(lines, [&](const std::string& line) { supervisor.runLine(line); });
    } catch (const std::exception& error) { // the script or the device could not be had
        return {2, 0, error.what(), std::nullopt};
    }
}

} // namespace

ScenarioResult runScenarioTest(const fs::path& script, const ScenarioTestOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    ScenarioResult result{script, runOnItsOwnDevice(script, options), 0};
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

// A device's processes belong to the thread that started them (they end with it), so each scenario runs
// from start to end on one worker.
std::vector<ScenarioResult> runScenarioTests(const std::vector<fs::path>& scripts,
                                             const ScenarioTestOptions& options,
                                             const std::function<void(const ScenarioResult&)>& finished) {
    std::vector<ScenarioResult> results(scripts.size());
    std::atomic<std::size_t> next{0};
    std::mutex telling;
    auto work = [&] {
        for (std::size_t index; (index = next++) < scripts.size();) {
            results[index] = runScenarioTest(scripts[index], options);
            std::lock_guard guard(telling);
            finished(results[index]);
        }
    };
    const std::size_t workers =
        std::clamp<std::size_t>(options.jobs, 1, std::max<std::size_t>(scripts.size(), 1));
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 1; i < workers; ++i)
            threads.emplace_back(work);
        work();
    } // every worker has ended
    return results;
}
