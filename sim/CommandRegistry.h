#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

class ScenarioDevice;
class Simulator;

// A scenario line that cannot run: an unknown command or a bad argument. The runner reports it with the
// line's number and stops with exit status 2.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using CommandArguments = std::vector<std::string>;

// When a command may run.
enum class CommandPhase { BeforeBoot, AfterBoot, Any };

// Where a line runs on a device of several processes. In one process every route leads to that process.
enum class CommandRoute {
    SpringBoard,
    Settings,     // the Settings app's process, started with the first such line
    EveryProcess, // the device's setup: every process takes it, also one that starts later
    Gathered,     // a dump every running process answers, made one document by the dump's `join`
    Screen,       // a touch: the process whose screen lies under its first point
    Supervisor,   // the device as a whole: its one clock, its screen, its processes
};

// What the supervisor needs of a touch to route it.
struct TouchSpan {
    std::optional<std::pair<double, double>> down; // where a new touch begins; nothing when one goes on
    bool ends = true;                              // the line lifts or cancels the finger
};

struct CommandSpec {
    std::string name;
    std::string usage; // the arguments, as shown in messages: "X Y SECONDS"
    std::string help;  // one line for `trivela-sim commands`
    int minArguments;
    int maxArguments; // -1: any number
    CommandPhase phase;
    CommandRoute route;
    // The run receives the rest of the line as its one argument (JSON, a banner's text).
    bool restOfLine = false;
    // In the device process the route leads to (every route but the supervisor's).
    std::function<void(Simulator&, const CommandArguments&)> run = nullptr;
    // On the device as a whole (the supervisor's route).
    std::function<void(ScenarioDevice&, const CommandArguments&)> runOnDevice = nullptr;
    // The arguments' check, made where the line is read, before it is routed; throws ScenarioError.
    std::function<void(const CommandArguments&)> check = nullptr;
    // For the screen's route: the touch the arguments make.
    std::function<TouchSpan(const CommandArguments&)> touch = nullptr;
    // Where the arguments choose the route (a dump runs where its document is).
    std::function<CommandRoute(const CommandArguments&)> routeOf = nullptr;
    // The line only lets time pass (a wait): a session's script writes it as the time between lines.
    bool onlyPassesTime = false;
};

// `dump NAME` writes what the dump answers as one JSON document on one line.
struct DumpSpec {
    std::string name;
    std::string help; // one line for `trivela-sim commands`
    CommandRoute route;
    std::function<nlohmann::ordered_json(Simulator&)> dump;
    // For the gathered route: the processes' answers, SpringBoard's first, as one document.
    std::function<nlohmann::ordered_json(std::vector<nlohmann::ordered_json>)> join = nullptr;
};

// The scenario commands and dumps, in the order of the table in sim/commands/CommandTable.cpp.
class CommandRegistry {
public:
    static const CommandRegistry& shared();

    // Throws std::logic_error for a spec whose route has no run of its kind, or a name taken twice.
    void add(CommandSpec command);
    void addDump(DumpSpec dump);
    const CommandSpec* command(const std::string& name) const;
    const DumpSpec* dump(const std::string& name) const;
    const std::vector<CommandSpec>& commands() const { return m_commands; }
    const std::vector<DumpSpec>& dumps() const { return m_dumps; }
    std::vector<std::string> commandNames() const;
    std::vector<std::string> dumpNames() const;

private:
    std::vector<CommandSpec> m_commands;
    std::vector<DumpSpec> m_dumps;
};

// Every group of commands, one file of sim/commands/ each, in the order `trivela-sim commands` lists them.
void addCommandTable(CommandRegistry& registry);

const char* phaseName(CommandPhase phase);

// Argument parsing helpers for commands; each throws ScenarioError naming what was expected.
double parseNumber(const std::string& text, const std::string& what);
long parseInteger(const std::string& text, const std::string& what);
bool parseOnOff(const std::string& text, const std::string& onWord, const std::string& offWord);
// A host file that a scenario names (a fixture, a settings file, the script): a regular file of at most
// 64 MB, or a ScenarioError saying why not.
std::string readScenarioFile(const std::string& path);
