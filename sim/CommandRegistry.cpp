/*
 * Holds the tables of scenario commands and dumps, checks each entry as it is added, and finds
 * entries by name. The shared registry is filled once by addCommandTable and is read-only
 * afterwards. The free functions below turn argument text into values and report bad input as
 * ScenarioError, whereas a faulty table entry throws std::logic_error.
 */
#include "sim/CommandRegistry.h"

#include "host/foundation/RegularFile.h"
#include "host/runtime/NeverDestroyed.h"

#include <charconv>
#include <cmath>

const CommandRegistry& CommandRegistry::shared() {
    // The table is filled on the first call, so an exception from a bad entry comes out of that
    // call.
    static NeverDestroyed<CommandRegistry> registry([] {
        CommandRegistry table;
        addCommandTable(table);
        return table;
    }());
    return registry;
}

// A spec that cannot run where it is routed is a fault of the table, found at the first start.
void CommandRegistry::add(CommandSpec command) {
    const bool onDevice = command.route == CommandRoute::Supervisor;
    // Supervisor commands need runOnDevice and all others need run; a Screen command needs touch
    // as well, checked next.
    if (onDevice ? !command.runOnDevice : !command.run)
        throw std::logic_error("the command " + command.name + " has no run for its route");
    if (command.route == CommandRoute::Screen && !command.touch)
        throw std::logic_error("the touch " + command.name + " does not say where it begins");
    // The parameter hides the lookup method of the same name, hence this->.
    if (this->command(command.name))
        throw std::logic_error("the command " + command.name + " is registered twice");
    m_commands.push_back(std::move(command));
}

void CommandRegistry::addDump(DumpSpec dump) {
    const bool gathered = dump.route == CommandRoute::Gathered;
    if (!gathered && dump.route != CommandRoute::SpringBoard && dump.route != CommandRoute::Settings)
        throw std::logic_error("the dump " + dump.name + " is not answered by device processes");
    // Catches both mistakes: a gathered dump without a join, and a join on a dump that only one
    // process answers.
    if (gathered != bool(dump.join))
        throw std::logic_error("the dump " + dump.name + " has a join without being gathered, or none");
    if (this->dump(dump.name))
        throw std::logic_error("the dump " + dump.name + " is registered twice");
    m_dumps.push_back(std::move(dump));
}

// The pointer leads into the vector, so a later add may invalidate it. Null means that no command
// has this name.
const CommandSpec* CommandRegistry::command(const std::string& name) const {
    for (const auto& command : m_commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

const DumpSpec* CommandRegistry::dump(const std::string& name) const {
    for (const auto& dump : m_dumps) {
        if (dump.name == name)
            return &dump;
    }
    return nullptr;
}

std::vector<std::string> CommandRegistry::commandNames() const {
    std::vector<std::string> names;
    for (const auto& command : m_commands)
        names.push_back(command.name);
    return names;
}

std::vector<std::string> CommandRegistry::dumpNames() const {
    std::vector<std::string> names;
    for (const auto& dump : m_dumps)
        names.push_back(dump.name);
    return names;
}

const char* phaseName(CommandPhase phase) {
    switch (phase) {
    case CommandPhase::BeforeBoot:
        return "before boot";
    case CommandPhase::AfterBoot:
        return "after boot";
    case CommandPhase::Any:
        break;
    }
    // Any leaves the switch by break and shares this return with values outside the enum.
    return "any time";
}

double parseNumber(const std::string& text, const std::string& what) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so "1.5x" fails, as does an empty string. from_chars accepts
    // "inf" and "nan", which is why finiteness is checked separately.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ScenarioError(what + " must be a number, not \"" + text + "\"");
    return value;
}

long parseInteger(const std::string& text, const std::string& what) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "2.5" parsing stops at the point, short of the end, so it is refused rather than cut to
    // 2.
    if (error != std::errc() || end != text.data() + text.size())
        throw ScenarioError(what + " must be an integer, not \"" + text + "\"");
    return value;
}

// The match is exact, including case, and the caller chooses both words.
bool parseOnOff(const std::string& text, const std::string& onWord, const std::string& offWord) {
    if (text == onWord)
        return true;
    if (text == offWord)
        return false;
    throw ScenarioError("expected " + onWord + " or " + offWord + ", not \"" + text + "\"");
}

std::string readScenarioFile(const std::string& path) {
    constexpr std::size_t maxBytes = 64 * 1024 * 1024;
    ErrorOr<std::string> bytes = readRegularFile(path, maxBytes);
    if (!bytes)
        throw ScenarioError("cannot read " + path + ": it " + bytes.error());
    return std::move(*bytes);
}
