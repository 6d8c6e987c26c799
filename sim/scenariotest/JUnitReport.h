#pragma once

#include "sim/scenariotest/ScenarioTest.h"

#include <string>
#include <vector>

// The results as JUnit XML, the report a CI server reads: one test suite (named after the shard, so that
// the shards' files merge side by side) with a test case per scenario, a failed expectation as its
// <failure> and a line that could not run as its <error>.
std::string junitReport(const std::vector<ScenarioResult>& results, const std::string& suiteName);
