#pragma once

#include "sim/ScenarioRunner.h"

#include <filesystem>
#include <functional>
#include <vector>

// A scenario run as a test: on a device of its own, its `shot` and `record` files in a scratch folder, its
// reference pictures beside it.
struct ScenarioResult {
    std::filesystem::path script;
    ScriptOutcome outcome; // status 0 passed, 1 an expectation failed, 2 a line could not run
    double seconds = 0;    // of real time
};

struct ScenarioTestOptions {
    std::filesystem::path program; // the simulator that device processes run
    bool updateReferences = false;
    unsigned jobs = 1; // scenarios at once
};

ScenarioResult runScenarioTest(const std::filesystem::path& script, const ScenarioTestOptions& options);

// Runs every scenario, up to `jobs` at once, and tells `finished` of each as it ends (one call at a time).
// Answers the results in the order of `scripts`.
std::vector<ScenarioResult> runScenarioTests(const std::vector<std::filesystem::path>& scripts,
                                             const ScenarioTestOptions& options,
                                             const std::function<void(const ScenarioResult&)>& finished);
