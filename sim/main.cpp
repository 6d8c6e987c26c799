#include "sim/CommandRegistry.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <sstream>

namespace {

int runScenario(const std::string& script, const std::string& root) {
    std::optional<std::filesystem::path> deviceRoot;
    if (!root.empty())
        deviceRoot = root;
    // Read before the device is made, so that a script that cannot be read leaves nothing behind.
    std::istringstream file(script == "-" ? "" : readScenarioFile(script));
    Simulator simulator(deviceRoot, std::cout);
    ScenarioRunner runner(simulator);
    return script == "-" ? runner.run(std::cin, "-") : runner.run(file, script);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"trivela-sim: a simulated iPad running SpringBoard with the Trivela extension"};
    app.require_subcommand(1);

    std::string script;
    std::string root;
    CLI::App* run = app.add_subcommand("run", "run a scenario script");
    run->add_option("--root", root, "the device's root folder (default: a fresh temporary one)");
    run->add_option("SCRIPT", script, "the scenario file, or - for standard input")->required();

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    try {
        return runScenario(script, root);
    } catch (const std::exception& error) {
        std::cerr << "trivela-sim: " << error.what() << "\n";
        return 2;
    }
}
