#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The scenarios under the given paths: a file is itself, a folder every *.trivela file below it. Sorted by
// path and each once, so that every shard of a run sees the same list. Throws ScenarioError for a path that
// is neither.
std::vector<std::filesystem::path> collectScenarios(const std::vector<std::string>& paths);
