#include "sim/scenariotest/TestCommand.h"

#include "host/foundation/ReplaceFile.h"
#include "sim/CommandRegistry.h"
#include "sim/scenariotest/HtmlReport.h"
#include "sim/scenariotest/JUnitReport.h"
#include "sim/scenariotest/ScenarioCollection.h"
#include "sim/scenariotest/Shard.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

void tell(std::ostream& out, const ScenarioResult& result) {
    const ScriptOutcome& outcome = result.outcome;
    static const char* const words[] = {"pass ", "FAIL ", "ERROR"};
    out << words[std::clamp(outcome.status, 0, 2)] << " " << result.script.string();
    if (outcome.status != 0)
        out << ":" << outcome.line << ": " << outcome.message;
    out << " (" << secondsText(result.seconds) << ")" << std::endl;
}

Shard chosenShard(const TestCommandOptions& options) {
    if (options.shard)
        return Shard::parse(*options.shard);
    return Shard::fromEnvironment().value_or(Shard{});
}

// A runner that shards by GoogleTest's convention asks for this file as a sign that the program shards.
void acknowledgeSharding() {
    if (const char* file = std::getenv("GTEST_SHARD_STATUS_FILE"))
        std::ofstream{file};
}

std::vector<fs::path> scenariosOfShard(const std::vector<fs::path>& all, const Shard& shard) {
    std::vector<fs::path> chosen;
    for (std::size_t position = 0; position < all.size(); ++position) {
        if (shard.holds(position))
            chosen.push_back(all[position]);
    }
    return chosen;
}

int exitStatus(const std::vector<ScenarioResult>& results) {
    int status = 0;
    for (const ScenarioResult& result : results)
        status = std::max(status, result.outcome.status);
    return status;
}

std::string summary(const std::vector<ScenarioResult>& results, const Shard& shard, double seconds) {
    int counts[3] = {0, 0, 0};
    for (const ScenarioResult& result : results)
        ++counts[std::clamp(result.outcome.status, 0, 2)];
    std::string text = "trivela-sim test: " + std::to_string(results.size()) + " scenarios";
    if (!shard.whole())
        text += " in shard " + shard.text();
    return text + ": " + std::to_string(counts[0]) + " passed, " + std::to_string(counts[1]) + " failed, " +
           std::to_string(counts[2]) + " could not run (" + secondsText(seconds) + ")";
}

} // namespace

int runTestCommand(const TestCommandOptions& options, std::ostream& out, std::ostream& errors) {
    std::vector<fs::path> scenarios;
    Shard shard;
    try {
        shard = chosenShard(options);
        const std::vector<fs::path> all = collectScenarios(options.paths);
        if (all.empty())
            throw ScenarioError("no scenarios (*.trivela files) under the paths given");
        scenarios = scenariosOfShard(all, shard);
    } catch (const ScenarioError& error) {
        errors << "trivela-sim: " << error.what() << "\n";
        return 2;
    }
    if (!shard.whole())
        acknowledgeSharding();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<ScenarioResult> results =
        runScenarioTests(scenarios, options.run, [&](const ScenarioResult& result) { tell(out, result); });
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    out << summary(results, shard, elapsed.count()) << std::endl;
    int status = exitStatus(results);
    const std::string suite = shard.whole() ? "trivela-sim test" : "trivela-sim test, shard " + shard.text();
    if (options.junit) {
        if (ErrorOr<void> written = replaceFile::withBytes(*options.junit, junitReport(results, suite));
            !written) {
            errors << "trivela-sim: cannot write " << options.junit->string() << ": " << written.error()
                   << "\n";
            status = 2;
        }
    }
    if (options.report) {
        if (ErrorOr<void> written = writeHtmlReport(*options.report, results, suite); !written) {
            errors << "trivela-sim: " << written.error() << "\n";
            status = 2;
        }
    }
    return status;
}
