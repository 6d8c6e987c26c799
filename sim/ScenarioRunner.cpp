/*
 * Reads a scenario script line by line, turns each line into a checked command and hands it to the
 * device. run passes its callback through runScript to runScriptLines, which reads the lines under
 * a size cap and calls back for each; runLine then parses with readScenarioLine and sends the
 * command where its route leads. Problems with a line travel as exceptions up to runScriptLines,
 * which stops there and reports the line's number with status 1 for a failed expectation or 2 for
 * other errors.
 */
#include "sim/ScenarioRunner.h"

#include "host/foundation/RunLoop.h"
#include "host/foundation/ValidText.h"
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"

#include <iostream>
#include <sstream>

std::string trimmedLine(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    auto last = text.find_last_not_of(" \t\r");
    // Both ends are included, hence the + 1: in "  boot \r" first is 2 and last is 5, which gives
    // 4 characters. Counting \r as a blank lets files with CRLF line ends work.
    return text.substr(first, last - first + 1);
}

namespace {

// The cap of a scenario file, for a whole script read from a stream and so for each of its lines.
constexpr std::size_t maxScriptBytes = 64 * 1024 * 1024;

enum class LineRead { Line, End, TooLong, Failed };

// One line without its newline, in chunks, so that an endless stream (/dev/zero) or a giant line is
// refused at the cap instead of growing without bound.
LineRead readLine(std::istream& script, std::string& line, std::size_t& budget) {
    line.clear();
    char chunk[64 * 1024];
    for (;;) {
        // get stops before the newline and leaves it in the stream, so the code below has to take
        // it out.
        script.get(chunk, sizeof chunk, '\n');
        const auto got = std::size_t(script.gcount());
        // Tested before the append, so the line cannot outgrow what is left of the budget.
        if (got > budget)
            return LineRead::TooLong;
        budget -= got;
        line.append(chunk, got);
        if (script.bad())
            return LineRead::Failed;
        // A last line without a newline still counts as a line; the next call then reads nothing
        // and reports the end.
        if (script.eof())
            return line.empty() ? LineRead::End : LineRead::Line;
        // get sets failbit when it stores no characters, and while that is set peek would not see
        // the newline.
        if (script.fail()) // an empty chunk: the newline comes next
            script.clear();
        // Any other character means that the chunk was full, so the loop reads on into the same
        // line.
        if (script.peek() == '\n') {
            script.ignore();
            budget -= budget > 0 ? 1 : 0;
            return LineRead::Line;
        }
    }
}

} // namespace

ScriptOutcome runScriptLines(std::istream& script, const std::function<void(const std::string&)>& runLine) {
    std::string line;
    std::size_t budget = maxScriptBytes;
    // Blank and comment lines are counted too, so the number matches what an editor shows.
    for (int number = 1;; ++number) {
        LineRead read = readLine(script, line, budget);
        if (read == LineRead::End)
            return {};
        if (read != LineRead::Line)
            return {2, number,
                    read == LineRead::TooLong ? "the script is longer than 64 MB" : "cannot read the script",
                    std::nullopt};
        // Editors that save UTF-8 with a byte-order mark put it before the first command.
        if (number == 1 && line.starts_with("\xEF\xBB\xBF"))
            line.erase(0, 3);
        try {
            runLine(validText(line));
        } catch (const ExpectationFailed& failure) {
            return {1, number, failure.what(), failure.pictures()};
        } catch (const std::exception& error) { // a bad line, or a fixture or file it named
            return {2, number, error.what(), std::nullopt};
        }
    }
}

int runScript(std::istream& script, const std::string& scriptName, std::ostream& out,
              const std::function<void(const std::string&)>& runLine) {
    const ScriptOutcome outcome = runScriptLines(script, runLine);
    if (outcome.status != 0) {
        // Flushed first, so that the output of earlier lines appears before the error message.
        out.flush();
        std::cerr << scriptName << ":" << outcome.line << ": " << outcome.message << "\n";
    }
    return outcome.status;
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
    // The name has already been read from the stream. Here the rest stays one argument with its
    // inner blanks, while below "a  b" becomes two; an empty rest gives no argument, so checkCount
    // sees 0.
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
    // A negative maxArguments means no upper limit.
    bool tooMany = command.maxArguments >= 0 && count > command.maxArguments;
    if (count < command.minArguments || tooMany)
        throw ScenarioError("usage: " + command.name + (command.usage.empty() ? "" : " " + command.usage));
}

} // namespace

std::optional<ScenarioLine> readScenarioLine(const std::string& line) {
    std::string text = trimmedLine(validText(line));
    // A # starts a comment only as the first character after the blanks; later in a line it
    // belongs to the arguments.
    if (text.empty() || text[0] == '#')
        return std::nullopt;
    std::istringstream words(text);
    std::string name;
    words >> name;
    const CommandRegistry& registry = CommandRegistry::shared();
    const CommandSpec* command = registry.command(name);
    if (!command)
        throw ScenarioError("unknown command \"" + name + "\"" +
                            knownNamesHint(name, registry.commandNames()));
    ScenarioLine read{text, command, argumentsOf(*command, words), command->route, std::nullopt};
    // The count is checked before check, routeOf and touch run, so they can rely on at least
    // minArguments being there.
    checkCount(*command, read.arguments);
    if (command->check)
        command->check(read.arguments);
    // The command's fixed route holds unless its arguments decide otherwise.
    if (command->routeOf)
        read.route = command->routeOf(read.arguments);
    if (command->touch)
        read.touch = command->touch(read.arguments);
    return read;
}

void ScenarioRunner::runLine(const std::string& line, Phase phase) {
    std::optional<ScenarioLine> read = readScenarioLine(line);
    if (!read)
        return;
    if (phase == Phase::Checked)
        checkPhase(*read->command, m_device.booted());
    // Lives to the end of the function, so it spans the whole run of the command.
    RunLoop::InputEvent event(RunLoop::main());
    if (read->route == CommandRoute::Supervisor)
        read->command->runOnDevice(m_device, read->arguments);
    else
        m_device.runRouted(*read);
}

int ScenarioRunner::run(std::istream& script, const std::string& scriptName) {
    int number = 0;
    return runScript(script, scriptName, m_device.out(), [&](const std::string& line) {
        // Set before the line runs, so that its warnings carry the right place. This count goes up
        // once a line, in step with the one in runScriptLines.
        m_device.setLocation(scriptName + ":" + std::to_string(++number));
        runLine(line);
    });
}
