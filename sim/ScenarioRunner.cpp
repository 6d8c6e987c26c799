#include "sim/ScenarioRunner.h"

#include "host/foundation/ValidText.h"
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/Simulator.h"
#include "sim/expect/Expectation.h"

#include <iostream>
#include <sstream>

std::string trimmedLine(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

int runScript(std::istream& script, const std::string& scriptName, std::ostream& out,
              const std::function<void(const std::string&)>& runLine) {
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        try {
            runLine(validText(line));
        } catch (const ExpectationFailed& failure) {
            out.flush();
            std::cerr << scriptName << ":" << number << ": " << failure.what() << "\n";
            return 1;
        } catch (const std::exception& error) { // a bad line, or a fixture or file it named
            out.flush();
            std::cerr << scriptName << ":" << number << ": " << error.what() << "\n";
            return 2;
        }
    }
    return 0;
}

namespace {

void checkPhase(const CommandSpec& command, bool booted) {
    if (command.phase == CommandPhase::BeforeBoot && booted)
        throw ScenarioError(command.name + " must come before boot");
    if (command.phase == CommandPhase::AfterBoot && !booted)
        throw ScenarioError(command.name + " needs a booted device: add boot first");
}

CommandArguments argumentsOf(const CommandSpec& command, std::istringstream& words) {
    CommandArguments arguments;
    if (command.restOfLine) {
        std::string rest;
        std::getline(words, rest);
        rest = trimmedLine(rest);
        if (!rest.empty())
            arguments.push_back(rest);
        return arguments;
    }
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}

void checkCount(const CommandSpec& command, const CommandArguments& arguments) {
    int count = static_cast<int>(arguments.size());
    bool tooMany = command.maxArguments >= 0 && count > command.maxArguments;
    if (count < command.minArguments || tooMany)
        throw ScenarioError("usage: " + command.name + (command.usage.empty() ? "" : " " + command.usage));
}

} // namespace

void ScenarioRunner::runLine(const std::string& line, Phase phase) {
    std::string text = trimmedLine(validText(line));
    if (text.empty() || text[0] == '#')
        return;
    std::istringstream words(text);
    std::string name;
    words >> name;
    const CommandSpec* command = CommandRegistry::shared().command(name);
    if (!command)
        throw ScenarioError("unknown command \"" + name + "\"" +
                            knownNamesHint(name, CommandRegistry::shared().commandNames()));
    if (phase == Phase::Checked)
        checkPhase(*command, m_simulator.booted());
    CommandArguments arguments = argumentsOf(*command, words);
    checkCount(*command, arguments);
    command->run(m_simulator, arguments);
}

int ScenarioRunner::run(std::istream& script, const std::string& scriptName) {
    int number = 0;
    return runScript(script, scriptName, m_simulator.out(), [&](const std::string& line) {
        m_simulator.setLocation(scriptName + ":" + std::to_string(++number));
        runLine(line);
    });
}
