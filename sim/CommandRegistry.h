#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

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

struct CommandSpec {
    std::string name;
    std::string usage; // the arguments, as shown in messages: "X Y SECONDS"
    std::string help;  // one line for `trivela-sim commands`
    int minArguments;
    int maxArguments; // -1: any number
    CommandPhase phase;
    // The run receives the rest of the line as its one argument (JSON, a banner's text).
    bool restOfLine = false;
    std::function<void(Simulator&, const CommandArguments&)> run;
};

// `dump NAME` writes what the dump answers as one JSON document on one line.
struct DumpSpec {
    std::string name;
    std::string help; // one line for `trivela-sim commands`
    std::function<nlohmann::ordered_json(Simulator&)> dump;
};

// The scenario commands and dumps, registered at load time by the files of sim/commands/.
class CommandRegistry {
public:
    static CommandRegistry& shared();

    void add(CommandSpec command);
    void addDump(DumpSpec dump);
    const CommandSpec* command(const std::string& name) const;
    const DumpSpec* dump(const std::string& name) const;
    // In the order of registration.
    const std::vector<CommandSpec>& commands() const { return m_commands; }
    const std::vector<DumpSpec>& dumps() const { return m_dumps; }
    std::vector<std::string> commandNames() const;
    std::vector<std::string> dumpNames() const;

private:
    std::vector<CommandSpec> m_commands;
    std::vector<DumpSpec> m_dumps;
};

// Registers commands from a file of sim/commands/: TRIVELA_SIM_COMMANDS(Touch) { registry.add({...}); }
#define TRIVELA_SIM_COMMANDS(Group)                                                                          \
    static void registerCommands##Group(CommandRegistry& registry);                                          \
    static const bool s_registered##Group = (registerCommands##Group(CommandRegistry::shared()), true);      \
    static void registerCommands##Group(CommandRegistry& registry)

const char* phaseName(CommandPhase phase);

// Argument parsing helpers for commands; each throws ScenarioError naming what was expected.
double parseNumber(const std::string& text, const std::string& what);
long parseInteger(const std::string& text, const std::string& what);
bool parseOnOff(const std::string& text, const std::string& onWord, const std::string& offWord);
// A host file that a scenario names (a fixture, a settings file, the script): a regular file of at most
// 64 MB, or a ScenarioError saying why not.
std::string readScenarioFile(const std::string& path);
