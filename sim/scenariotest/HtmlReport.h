#pragma once

#include "host/runtime/ErrorOr.h"
#include "sim/scenariotest/ScenarioTest.h"

#include <filesystem>
#include <string>
#include <vector>

// A page for a person: every scenario with its status, and each failure with its message and, for a
// picture that did not match, the reference, the screen and the differences side by side. The pictures are
// copied into the folder beside index.html, so the report can be kept or sent as it is.
ErrorOr<void> writeHtmlReport(const std::filesystem::path& folder, const std::vector<ScenarioResult>& results,
                              const std::string& title);
