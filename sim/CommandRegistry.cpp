#include "sim/CommandRegistry.h"

#include "host/foundation/RegularFile.h"

#include <charconv>
#include <cmath>

CommandRegistry& CommandRegistry::shared() {
    static CommandRegistry registry;
    return registry;
}

void CommandRegistry::add(CommandSpec command) {
    m_commands.push_back(std::move(command));
}

void CommandRegistry::addDump(DumpSpec dump) {
    m_dumps.push_back(std::move(dump));
}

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
    return "any time";
}

double parseNumber(const std::string& text, const std::string& what) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw ScenarioError(what + " must be a number, not \"" + text + "\"");
    return value;
}

long parseInteger(const std::string& text, const std::string& what) {
    long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw ScenarioError(what + " must be an integer, not \"" + text + "\"");
    return value;
}

bool parseOnOff(const std::string& text, const std::string& onWord, const std::string& offWord) {
    if (text == onWord)
        return true;
    if (text == offWord)
        return false;
    throw ScenarioError("expected " + onWord + " or " + offWord + ", not \"" + text + "\"");
}

std::string readScenarioFile(const std::string& path) {
    constexpr std::size_t maxBytes = 64 * 1024 * 1024;
    std::string why;
    std::optional<std::string> bytes = readRegularFile(path, maxBytes, &why);
    if (!bytes)
        throw ScenarioError("cannot read " + path + ": it " + why);
    return *bytes;
}
