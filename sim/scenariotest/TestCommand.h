#pragma once

#include "sim/scenariotest/ScenarioTest.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// `trivela-sim test PATH...`: every scenario under the paths as a test, a line for each and a summary.
struct TestCommandOptions {
    std::vector<std::string> paths;
    ScenarioTestOptions run;
    std::optional<std::string> shard;            // INDEX/COUNT; else GTEST_SHARD_INDEX/GTEST_TOTAL_SHARDS
    std::optional<std::filesystem::path> junit;  // the JUnit XML file
    std::optional<std::filesystem::path> report; // the HTML report's folder
};

// Answers the exit status: 0 when every scenario passed, 2 when a line of any could not run (or the
// paths, the shard or a report were wrong), else 1 when an expectation failed.
int runTestCommand(const TestCommandOptions& options, std::ostream& out, std::ostream& errors);
