/*
 * Formats the command, dump, settings key and device lists as text tables, and the command and
 * dump lists also as Markdown. Each public function collects rows of strings from its source, and
 * printTable lines them up. A name that is not known goes through unknown, which writes to the
 * error stream and gives the exit status 2, before anything is written to the normal output.
 */
#include "sim/Listings.h"

#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "sim/NearestName.h"
#include "tweak/core/SettingsKeys.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace listings {
namespace {

using Row = std::vector<std::string>;

// Columns padded to their widest cell; the last column runs on.
void printTable(std::ostream& out, const std::vector<Row>& rows) {
    // Two passes are needed: a column's width is known only after every row has been measured.
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        // The last cell of a row is not measured, so long help text does not widen a column.
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    for (const Row& row : rows) {
        std::string line;
        // Each cell but the last is filled to its column's width plus two blanks: in a column 10
        // wide, "iphone5s" (8) gets 10 - 8 + 2 = 4 blanks.
        for (std::size_t i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i] + std::string(widths[i] - row[i].size() + 2, ' ') : row[i];
        out << "  " << line << "\n";
    }
}

// With no usage text the name stands alone, without a trailing blank.
std::string synopsis(const CommandSpec& command) {
    return command.usage.empty() ? command.name : command.name + " " + command.usage;
}

std::string escapedForMarkdown(std::string text) {
    // Stepping by 2 passes the backslash and the bar just written; a smaller step would find the
    // same bar again and never end. In "a|b" the bar at 1 moves to 2, and the search goes on at 3.
    for (std::size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\\|");
    return text;
}

} // namespace

namespace {

void listCommands(std::ostream& out, const std::vector<const CommandSpec*>& commands,
                  const std::vector<const DumpSpec*>& dumps) {
    std::vector<Row> rows;
    for (const CommandSpec* command : commands)
        rows.push_back({synopsis(*command), phaseName(command->phase), command->help});
    printTable(out, rows);
    // Commands and dumps are separate tables, so neither sets the other's column widths. An empty
    // list prints nothing, which lets callers pass {} for the one they don't want.
    rows.clear();
    for (const DumpSpec* dump : dumps)
        rows.push_back({dump->name, dump->help});
    printTable(out, rows);
}

int unknown(std::ostream& errors, const char* what, const std::string& name,
            const std::vector<std::string>& known) {
    // No blank is written before the hint, because knownNamesHint begins with its own separator.
    errors << "trivela-sim: unknown " << what << " \"" << name << "\"" << knownNamesHint(name, known) << "\n";
    return 2;
}

} // namespace

int commands(std::ostream& out, std::ostream& errors, const std::vector<std::string>& names) {
    const CommandRegistry& registry = CommandRegistry::shared();
    // This goes before the general case, which refuses a second name. "dump" alone falls through
    // and is looked up as a command.
    if (names.size() == 2 && names[0] == "dump") {
        const DumpSpec* dump = registry.dump(names[1]);
        if (!dump)
            return unknown(errors, "dump", names[1], registry.dumpNames());
        listCommands(out, {}, {dump});
        return 0;
    }
    if (!names.empty()) {
        const CommandSpec* command = registry.command(names[0]);
        // More than one name is refused even if the first is known; the message then quotes the
        // last one.
        if (!command || names.size() > 1)
            return unknown(errors, "command", names.back(), registry.commandNames());
        listCommands(out, {command}, {});
        return 0;
    }
    // Only pointers are collected, so the registry's entries must stay in place until listCommands
    // has printed them.
    std::vector<const CommandSpec*> commands;
    for (const CommandSpec& command : registry.commands())
        commands.push_back(&command);
    std::vector<const DumpSpec*> dumps;
    for (const DumpSpec& dump : registry.dumps())
        dumps.push_back(&dump);
    out << "Scenario commands, one a line; # starts a comment (docs/scenarios.md explains them):\n";
    listCommands(out, commands, {});
    out << "Dumps, for dump NAME:\n";
    listCommands(out, {}, dumps);
    return 0;
}

void commandsMarkdown(std::ostream& out) {
    const CommandRegistry& registry = CommandRegistry::shared();
    out << "| Command | When | What it does |\n|---|---|---|\n";
    // A bare | in a usage or help text would end the table cell early, so both are escaped.
    for (const CommandSpec& command : registry.commands())
        out << "| `" << escapedForMarkdown(synopsis(command)) << "` | " << phaseName(command.phase) << " | "
            << escapedForMarkdown(command.help) << " |\n";
    out << "\n| Dump | What it shows |\n|---|---|\n";
    for (const DumpSpec& dump : registry.dumps())
        out << "| `dump " << dump.name << "` | " << escapedForMarkdown(dump.help) << " |\n";
}

void settings(std::ostream& out) {
    out << "Keys of the settings file (a missing key reads as ABSENT):\n";
    // The headings are an ordinary first row, so they count towards the column widths too.
    std::vector<Row> rows = {{"KEY", "TYPE", "ABSENT", "SET ON", "MEANING"}};
    for (const SettingsKey& key : settingsKeys)
        rows.push_back({std::string(key.name), std::string(key.type), std::string(key.absent),
                        std::string(key.page), std::string(key.meaning)});
    printTable(out, rows);
}

int devices(std::ostream& out, std::ostream& errors, const std::vector<std::string>& names) {
    // Only the first name is used; with none, every profile is listed.
    if (!names.empty() && !DeviceProfile::named(names[0]))
        return unknown(errors, "device", names[0], DeviceProfile::names());
    out << "Device profiles, for device NAME or a fixture's \"device\" (the first is the default):\n";
    std::vector<Row> rows = {{"NAME", "MODEL", "MACHINE", "SYSTEM", "SCREEN (POINTS)", "SCALE", "TOUCH ID"}};
    for (const DeviceProfile& profile : DeviceProfile::builtIn()) {
        if (!names.empty() && profile.name != names[0])
            continue;
        // A stream prints the double 768 as "768", where std::to_string would give "768.000000".
        std::ostringstream screen;
        screen << profile.screenWidth << " x " << profile.screenHeight;
        std::ostringstream scale;
        scale << profile.screenScale;
        rows.push_back({profile.name, profile.model, profile.machine, profile.systemVersion, screen.str(),
                        scale.str(), profile.touchID ? "yes" : "no"});
    }
    printTable(out, rows);
    return 0;
}

} // namespace listings
