/*
 * Drives the Settings app from script lines and dumps the page it shows. A line is split into
 * words; the first picks the action, and the others are joined again into a label, text or value
 * for the process's one SettingsAppEngine. A line that fits no action throws the usage text.
 */
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"
#include "sim/settingsapp/SettingsAppEngine.h"

#include <sstream>

namespace {

// Any run of blanks separates words, so several blanks inside a label come out as one after
// joining.
std::vector<std::string> words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> all;
    for (std::string word; stream >> word;)
        all.push_back(word);
    return all;
}

// Joins the words from `from` up to but not including `to`; an empty range gives an empty string.
std::string join(const std::vector<std::string>& parts, std::size_t from, std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < to; ++i)
        text += (text.empty() ? "" : " ") + parts[i];
    return text;
}

const char* const usage =
    "settings-app open | tap LABEL | switch LABEL on|off | segment LABEL VALUE | type TEXT | alert BUTTON | "
    "swipe left|right | back | rotate N | close";

// A label runs to the end of the line, or to the last word for switch and segment.
void run(Simulator& simulator, const std::string& line) {
    std::vector<std::string> parts = words(line);
    // Guards the parts[0] below, which must not be read from an empty list.
    if (parts.empty())
        throw ScenarioError(std::string("usage: ") + usage);
    SettingsAppEngine& engine = SettingsAppEngine::current();
    const std::string& verb = parts[0];
    const std::string rest = join(parts, 1, parts.size());
    // The verb itself is one of the parts, hence the extra one: two arguments need at least three
    // words.
    auto needsArgument = [&](std::size_t count) {
        if (parts.size() < count + 1)
            throw ScenarioError(std::string("usage: ") + usage);
    };
    // The exact count makes "open now" fall through to the usage error instead of ignoring the
    // extra word.
    if (verb == "open" && parts.size() == 1)
        return engine.open(simulator);
    if (verb == "close" && parts.size() == 1)
        return engine.close();
    if (verb == "back" && parts.size() == 1)
        return engine.back();
    // The comma gives the void check a true value so that it can stand in the condition. It runs
    // only once the verb has matched, and throws when words are missing.
    if (verb == "tap" && (needsArgument(1), true))
        return engine.tap(rest);
    // "switch Show Badges on" has four words: words 1 and 2 form the label "Show Badges", and the
    // last gives the state. With "switch on" there is no word left for a label, so the check
    // refuses it.
    if (verb == "switch" && (needsArgument(2), true))
        return engine.setSwitch(join(parts, 1, parts.size() - 1), parseOnOff(parts.back(), "on", "off"));
    // The value is a single word, since all the words before it belong to the label.
    if (verb == "segment" && (needsArgument(2), true))
        return engine.segment(join(parts, 1, parts.size() - 1), parts.back());
    if (verb == "type" && (needsArgument(1), true))
        return engine.type(rest);
    if (verb == "alert" && (needsArgument(1), true))
        return engine.alert(rest);
    // Borrows the on/off parser, with left standing where on does and right where off does.
    if (verb == "swipe" && parts.size() == 2)
        return engine.swipe(parseOnOff(parts[1], "left", "right"));
    if (verb == "rotate" && parts.size() == 2)
        return engine.rotate(parseInteger(parts[1], "N"));
    // Reached by an unknown verb, and by a known one with the wrong number of words where the
    // count is part of its condition.
    throw ScenarioError(std::string("usage: ") + usage);
}

} // namespace

// The Settings app of this process, which never runs beside SpringBoard.
void addSettingsAppCommands(CommandRegistry& registry) {
    // The handler looks only at args[0], which holds the text after the command's name, and splits
    // it itself, because labels may contain blanks.
    registry.add({"settings-app", "open|tap|switch|segment|type|alert|swipe|back|rotate|close ...",
                  "drive the Settings app, in a process without SpringBoard (docs/scenarios.md)", 1, -1,
                  CommandPhase::Any, CommandRoute::Settings, true,
                  [](Simulator& simulator, const CommandArguments& args) { run(simulator, args[0]); }});
    registry.addDump(
        {"pane", "the settings page in front: its rows and footers, and any sheet or alert on it",
         CommandRoute::Settings, [](Simulator&) { return SettingsAppEngine::current().dumpPane(); }});
}
