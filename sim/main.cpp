#include "sim/Listings.h"
#include "sim/NearestName.h"
#include "sim/ScenarioRunner.h"
#include "sim/Simulator.h"

#include <CLI/CLI.hpp>
#include <algorithm>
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
    // Named once here: CLI11 would show the program's full path in the usage line.
    app.name("trivela-sim");
    app.set_version_flag("--version", "trivela-sim " TRIVELA_VERSION);
    app.require_subcommand(1);

    std::string script;
    std::string root;
    CLI::App* run = app.add_subcommand("run", "run a scenario script");
    run->add_option("--root", root, "the device's root folder (default: a fresh temporary one)");
    run->add_option("SCRIPT", script, "the scenario file, or - for standard input")->required();
    bool markdown = false;
    CLI::App* commands = app.add_subcommand("commands", "list the scenario commands and dumps");
    commands->add_flag("--markdown", markdown, "as a Markdown table");
    CLI::App* settings = app.add_subcommand("settings", "list the keys of the settings file");
    CLI::App* devices = app.add_subcommand("devices", "list the device profiles");
    CLI::App* help = app.add_subcommand("help", "show this help");

    std::vector<std::string> names;
    for (const CLI::App* subcommand : app.get_subcommands({}))
        names.push_back(subcommand->get_name());
    if (argc > 1 && argv[1][0] != '-' && std::ranges::find(names, argv[1]) == names.end()) {
        std::cerr << "trivela-sim: unknown command \"" << argv[1] << "\"" << knownNamesHint(argv[1], names)
                  << "\nRun with --help for more information.\n";
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    if (*help) {
        std::cout << app.help();
        return 0;
    }
    if (*commands) {
        markdown ? listings::commandsMarkdown(std::cout) : listings::commands(std::cout);
        return 0;
    }
    if (*settings) {
        listings::settings(std::cout);
        return 0;
    }
    if (*devices) {
        listings::devices(std::cout);
        return 0;
    }
    try {
        return runScenario(script, root);
    } catch (const std::exception& error) {
        std::cerr << "trivela-sim: " << error.what() << "\n";
        return 2;
    }
}
