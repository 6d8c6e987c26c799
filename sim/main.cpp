/*
 * Reads the command line, runs the one subcommand it names and returns the exit status. Options
 * are bound to local variables of main, which the parser fills before a chain of tests picks the
 * subcommand. Help and listings are answered first. The commands that work with devices or run
 * tests come after them, inside a try block that turns an exception into a message and status 2.
 * Several of these pass on the path of this very program, from which device processes are started.
 */
#include "sim/BuildPaths.h"
#include "sim/CommandRegistry.h"
#include "sim/Listings.h"
#include "sim/NearestName.h"
#include "sim/docs/BashCompletion.h"
#include "sim/docs/ManualPage.h"
#include "sim/scenariotest/TestCommand.h"
#include "sim/supervisor/DeviceProcessServer.h"
#include "sim/supervisor/Supervisor.h"
#include "sim/tour/Tour.h"
#include "sim/web/LiveServer.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Device processes are this same program, started by the supervisor.
fs::path thisProgram() {
    std::error_code error;
    // On Linux this link leads to the running executable, whatever name or working folder the
    // program was started with.
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("cannot find this program: " + error.message());
    return program;
}

Supervisor::Options supervisorOptions(const std::string& root) {
    Supervisor::Options options{thisProgram(), std::nullopt};
    // An empty string stands for no --root; the option is then left unset rather than set to an
    // empty path.
    if (!root.empty())
        options.root = root;
    return options;
}

// Read before the device is made, so that a script that cannot be read (a folder, a FIFO) is a clear
// error and leaves nothing behind.
// A script's reference pictures lie beside it; those of standard input in the working folder.
int runScenario(const std::string& script, const std::string& root, bool updateReferences) {
    // For "-" this stream stays empty and unused, and the supervisor reads std::cin below.
    std::istringstream file(script == "-" ? "" : readScenarioFile(script));
    Supervisor supervisor(supervisorOptions(root), std::cout);
    // Set before run, which needs the folder to find references. "scenarios/home.trivela" gives
    // "scenarios"; a bare file name gives an empty path, just as standard input does.
    supervisor.files().references = script == "-" ? fs::path() : fs::path(script).parent_path();
    supervisor.files().updateReferences = updateReferences;
    return supervisor.run(script == "-" ? std::cin : file, script);
}

int writeTour(const std::string& script, const std::string& folder) {
    // The script is read before the supervisor is made, so an unreadable one throws before any
    // device work begins.
    std::istringstream file(readScenarioFile(script));
    std::ostringstream output; // the tour's dumps, if any, are not for the terminal
    Supervisor supervisor(supervisorOptions(""), output);
    int status = Tour(supervisor, fs::absolute(folder)).run(file, std::cerr);
    // A status of 1 still names the page; from 2 on the line is left out.
    if (status < 2)
        std::cout << "trivela-sim: the tour is in " << (fs::absolute(folder) / "index.html").string() << "\n";
    return status;
}

} // namespace

// The parser keeps references to the variables declared here, so they must live until it has run.
// Their initial values are the defaults, which stay where an option is not given.
int main(int argc, char** argv) {
    CLI::App app{"trivela-sim: a simulated iPad running SpringBoard with the Trivela extension"};
    // Named once here: CLI11 would show the program's full path in the usage line.
    app.name("trivela-sim");
    app.set_version_flag("--version", "trivela-sim " TRIVELA_VERSION);
    // Exactly one subcommand: none at all, or a second one, is a parse error.
    app.require_subcommand(1);

    std::string script;
    // Shared by run, serve and child. Only one of them can be parsed at a time, so they cannot
    // overwrite each other's value.
    std::string root;
    CLI::App* run = app.add_subcommand("run", "run a scenario script");
    run->add_option("--root", root, "the device's root folder (default: a fresh temporary one)");
    run->add_option("SCRIPT", script, "the scenario file, or - for standard input")->required();
    bool update = false;
    run->add_flag("--update", update, "expect-shot takes the screen as its new reference picture");

    bool markdown = false;
    // Shared by commands and devices in the same way.
    std::vector<std::string> listed;
    CLI::App* commands = app.add_subcommand("commands", "list the scenario commands and dumps");
    commands->add_flag("--markdown", markdown, "as a Markdown table");
    // Two values are allowed because a dump is named with two words, as in "dump NAME".
    commands->add_option("NAME", listed, "only this command, or dump NAME")->expected(0, 2);
    CLI::App* settings = app.add_subcommand("settings", "list the keys of the settings file");
    CLI::App* devices = app.add_subcommand("devices", "list the device profiles");
    devices->add_option("NAME", listed, "only this profile")->expected(0, 1);
    CLI::App* help = app.add_subcommand("help", "show this help");
    bool manualPage = false;
    bool bashCompletion = false;
    help->add_flag("--man", manualPage, "the manual page, trivela-sim(1), in roff");
    help->add_flag("--bash-completion", bashCompletion, "a bash completion script");

    LiveServer::Options live;
    CLI::App* serve = app.add_subcommand("serve", "show the device live on a local web page");
    serve->add_option("--root", root, "the device's root folder (default: a fresh temporary one)");
    serve->add_option("--port", live.port, "the port on 127.0.0.1 (default: a free one)")
        ->check(CLI::Range(0, 65535));
    serve->add_option("--script", live.bootScript,
                      "a scenario that sets the device up (default: the demo's)");

    std::string tourFolder;
    // The default script lies in the source tree, so without --script the tour needs that tree to
    // be there.
    std::string tourScript = (buildPaths::sourceTree() / "sim/scenarios/tour.trivela").string();
    CLI::App* tour =
        app.add_subcommand("tour", "write the guided tour: captioned pictures and an index.html");
    tour->add_option("FOLDER", tourFolder, "where the pictures and index.html go")->required();
    tour->add_option("--script", tourScript, "the tour's scenario (default: the built-in one)");

    TestCommandOptions testing;
    CLI::App* test = app.add_subcommand("test", "run every scenario under the paths as a test, in parallel");
    test->add_option("PATH", testing.paths, "a scenario, or a folder of *.trivela files")->required();
    test->add_flag("--update", testing.run.updateReferences,
                   "expect-shot takes the screen as its new reference picture");
    test->add_option("--junit", testing.junit, "write a JUnit XML report to this file");
    test->add_option("--report", testing.report, "write an HTML report with the failing pictures here");
    test->add_option("--shard", testing.shard,
                     "only the INDEXth of every COUNT scenarios, from 0 (default: GTEST_SHARD_INDEX and "
                     "GTEST_TOTAL_SHARDS)");
    // hardware_concurrency may answer 0 when the number of cores is unknown, and max turns that
    // into one job. This is set before parsing, so that a given --jobs replaces it.
    testing.run.jobs = std::max(1u, std::thread::hardware_concurrency());
    test->add_option("--jobs", testing.run.jobs, "scenarios at once (default: one per core)")
        ->check(CLI::Range(1, 256));

    std::string role;
    CLI::App* child = app.add_subcommand("child", "a device process under the supervisor (internal)");
    child->group(""); // not for users: the supervisor starts these
    child->add_option("ROLE", role)->required()->check(CLI::IsMember({"springboard", "settings"}));
    child->add_option("--root", root)->required();

    std::vector<std::string> names; // the ones users see: not the supervisor's internal ones
    // Without arguments, or with an option first, the parser decides. The argc test has to come
    // first, as argv[1] is null when there are no arguments.
    bool known = argc < 2 || argv[1][0] == '-';
    // The empty filter asks for the subcommands that are defined. Without an argument the call
    // would give those already parsed, and nothing has been parsed yet.
    for (const CLI::App* subcommand : app.get_subcommands({})) {
        // A subcommand with an empty group is kept out of the suggestions, but the check below
        // still accepts its name.
        if (!subcommand->get_group().empty())
            names.push_back(subcommand->get_name());
        known = known || subcommand->check_name(argv[1]);
    }
    // A mistyped name such as "rnu" ends here, with the nearest names as a hint, before the parser
    // can answer with its own message.
    if (!known) {
        std::cerr << "trivela-sim: unknown command \"" << argv[1] << "\"" << knownNamesHint(argv[1], names)
                  << "\nRun with --help for more information.\n";
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 also throws for --help and --version; exit prints their text and gives 0. Its
        // various codes for real errors are all turned into 2.
        return app.exit(error) == 0 ? 0 : 2;
    }
    // An App converts to true when it was given on the command line.
    if (*help) {
        // With both flags given, the manual page wins.
        if (manualPage)
            writeManualPage(app, std::cout);
        else if (bashCompletion)
            writeBashCompletion(app, std::cout);
        else
            std::cout << app.help();
        return 0;
    }
    if (*commands) {
        if (markdown)
            listings::commandsMarkdown(std::cout);
        // With --markdown the whole table is printed and a given NAME has no effect.
        return markdown ? 0 : listings::commands(std::cout, std::cerr, listed);
    }
    if (*settings) {
        listings::settings(std::cout);
        return 0;
    }
    if (*devices)
        return listings::devices(std::cout, std::cerr, listed);
    // From here on exceptions are expected, such as an unreadable script or a program path that
    // cannot be found. They end as one line on standard error.
    try {
        if (*child)
            return serveDeviceProcess(root);
        if (*tour)
            return writeTour(tourScript, tourFolder);
        if (*test) {
            testing.run.program = thisProgram();
            return runTestCommand(testing, std::cout, std::cerr);
        }
        if (*serve) {
            live.root = root.empty() ? std::nullopt : std::optional<fs::path>(root);
            live.program = thisProgram();
            // A new thread inherits the signal mask of the thread that starts it, so this comes
            // before the server is made.
            LiveServer::blockStopSignals();
            return LiveServer(live).run();
        }
        // The other subcommands have returned by now, so this is run.
        return runScenario(script, root, update);
    } catch (const std::exception& error) {
        std::cerr << "trivela-sim: " << error.what() << "\n";
        return 2;
    }
}
