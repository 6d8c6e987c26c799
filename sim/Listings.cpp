#include "sim/Listings.h"

#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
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
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        widths.resize(std::max(widths.size(), row.size()));
        for (std::size_t i = 0; i + 1 < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    }
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += i + 1 < row.size() ? row[i] + std::string(widths[i] - row[i].size() + 2, ' ') : row[i];
        out << "  " << line << "\n";
    }
}

std::string synopsis(const CommandSpec& command) {
    return command.usage.empty() ? command.name : command.name + " " + command.usage;
}

std::string escapedForMarkdown(std::string text) {
    for (std::size_t at = 0; (at = text.find('|', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\\|");
    return text;
}

} // namespace

void commands(std::ostream& out) {
    const CommandRegistry& registry = CommandRegistry::shared();
    out << "Scenario commands, one a line; # starts a comment (docs/scenarios.md explains them):\n";
    std::vector<Row> rows;
    for (const CommandSpec& command : registry.commands())
        rows.push_back({synopsis(command), phaseName(command.phase), command.help});
    printTable(out, rows);
    out << "Dumps, for dump NAME:\n";
    rows.clear();
    for (const DumpSpec& dump : registry.dumps())
        rows.push_back({dump.name, dump.help});
    printTable(out, rows);
}

void commandsMarkdown(std::ostream& out) {
    const CommandRegistry& registry = CommandRegistry::shared();
    out << "| Command | When | What it does |\n|---|---|---|\n";
    for (const CommandSpec& command : registry.commands())
        out << "| `" << escapedForMarkdown(synopsis(command)) << "` | " << phaseName(command.phase) << " | "
            << escapedForMarkdown(command.help) << " |\n";
    out << "\n| Dump | What it shows |\n|---|---|\n";
    for (const DumpSpec& dump : registry.dumps())
        out << "| `dump " << dump.name << "` | " << escapedForMarkdown(dump.help) << " |\n";
}

void settings(std::ostream& out) {
    out << "Keys of the settings file (a missing key reads as ABSENT):\n";
    std::vector<Row> rows = {{"KEY", "TYPE", "ABSENT", "SET ON", "MEANING"}};
    for (const SettingsKey& key : settingsKeys)
        rows.push_back({std::string(key.name), std::string(key.type), std::string(key.absent),
                        std::string(key.page), std::string(key.meaning)});
    printTable(out, rows);
}

void devices(std::ostream& out) {
    out << "Device profiles, for device NAME or a fixture's \"device\" (the first is the default):\n";
    std::vector<Row> rows = {{"NAME", "MODEL", "MACHINE", "SYSTEM", "SCREEN (POINTS)", "SCALE", "TOUCH ID"}};
    for (const DeviceProfile& profile : DeviceProfile::builtIn()) {
        std::ostringstream screen;
        screen << profile.screenWidth << " x " << profile.screenHeight;
        std::ostringstream scale;
        scale << profile.screenScale;
        rows.push_back({profile.name, profile.model, profile.machine, profile.systemVersion, screen.str(),
                        scale.str(), profile.touchID ? "yes" : "no"});
    }
    printTable(out, rows);
}

} // namespace listings
