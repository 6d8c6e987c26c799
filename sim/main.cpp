#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

namespace {

int runScenario(const std::string& script, const std::string& root) {
    std::optional<std::filesystem::path> deviceRoot;
    if (!root.empty())
        deviceRoot = root;
    Simulator simulator(deviceRoot, std::cout);
    ScenarioRunner runner(simulator);
    if (script == "-")
        return runner.run(std::cin, "-");
    std::ifstream file(script);
    if (!file) {
        std::cerr << "trivela-sim: cannot read " << script << "\n";
        return 2;
    }
    return runner.run(file, script);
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
