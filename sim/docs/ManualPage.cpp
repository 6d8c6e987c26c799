/*
 * Writes a manual page in roff to a stream, section by section, in one pass. The sections on
 * commands, dumps and devices are loops over the argument parser, the shared command registry and
 * the built-in device profiles, while the other sections are fixed text. Text from those tables
 * goes through one escaping helper, and the fixed text carries its own roff escapes. Since output
 * goes straight to the stream, the order of the calls is the order of the page.
 */
#include "sim/docs/ManualPage.h"

#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <string>

namespace {

// Text as roff shows it literally: backslashes and hyphens escaped, no line taken for a request.
std::string roff(const std::string& text) {
    // Escapes are added character by character, so a backslash put in for one character is never
    // escaped again.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    // A line that begins with a dot or an apostrophe is a roff request and would not be printed.
    // The zero-width `\&` in front prevents that. It goes in after the loop, which would otherwise
    // escape its backslash.
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

// One tagged paragraph: roff takes the line after .TP as the tag and indents what follows. Both
// parts are escaped here, so callers pass plain text; escaping it beforehand would show the
// escapes on the page.
void writeTagged(std::ostream& out, const std::string& tag, const std::string& text) {
    out << ".TP\n.B " << roff(tag) << "\n" << roff(text) << "\n";
}

// "[--port PORT]" for an option with a value, "[--markdown]" for a flag, "SCRIPT" for a positional.
std::string optionSynopsis(const CLI::Option& option) {
    // The second argument asks for all the names of the option, not just one.
    std::string name = option.get_name(false, true);
    if (option.nonpositional()) {
        // The placeholder for the value is the first long name in capitals: `port` becomes PORT.
        std::string value = option.get_lnames().empty() ? "" : option.get_lnames().front();
        std::transform(value.begin(), value.end(), value.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        // An option that expects at least one value shows the placeholder; a flag expects none and
        // shows its name alone.
        return "[" + name + (option.get_expected_min() > 0 ? " " + value : "") + "]";
    }
    return option.get_required() ? name : "[" + name + "]";
}

void writeSubcommands(const CLI::App& program, std::ostream& out) {
    out << ".SH COMMANDS\n";
    // The empty filter makes CLI11 answer every subcommand defined; the overload without an
    // argument answers only those parsed from the command line.
    for (const CLI::App* subcommand : program.get_subcommands({})) {
        if (subcommand->get_group().empty())
            continue; // the supervisor's own
        std::string synopsis = subcommand->get_name();
        for (const CLI::Option* option : subcommand->get_options())
            if (option->get_name() != "--help")
                synopsis += " " + optionSynopsis(*option);
        writeTagged(out, synopsis, subcommand->get_description());
        // .RS and .RE indent the options beneath their command. Each .RS needs its .RE, or the
        // following commands would move further right.
        out << ".RS\n";
        for (const CLI::Option* option : subcommand->get_options())
            if (option->get_name() != "--help" && !option->get_description().empty())
                out << ".TP\n.I " << roff(option->get_name(false, true)) << "\n"
                    << roff(option->get_description()) << "\n";
        out << ".RE\n";
    }
}

void writeScenarioCommands(std::ostream& out) {
    const CommandRegistry& registry = CommandRegistry::shared();
    out << ".SH SCENARIO COMMANDS\nA scenario holds one command a line; \\fB#\\fR starts a comment. A line "
           "that "
           "cannot run stops the run, naming the line, with exit status 2.\n";
    for (const CommandSpec& command : registry.commands()) {
        // Without usage text the name stands alone, with no blank after it.
        std::string synopsis = command.usage.empty() ? command.name : command.name + " " + command.usage;
        writeTagged(out, synopsis, command.help + " (" + phaseName(command.phase) + ")");
    }
    out << ".SH DUMPS\n\\fBdump\\fR \\fINAME\\fR prints one JSON document on one line.\n";
    for (const DumpSpec& dump : registry.dumps())
        writeTagged(out, dump.name, dump.help);
}

void writeDevices(std::ostream& out) {
    out << ".SH DEVICES\nThe profiles that \\fBdevice\\fR \\fINAME\\fR and a fixture's \"device\" name; the "
           "first is "
           "the default.\n";
    // The page keeps the order of builtIn(), and the text above calls the first entry the default,
    // so reordering the profiles changes what the page says.
    for (const DeviceProfile& profile : DeviceProfile::builtIn())
        writeTagged(out, profile.name,
                    profile.model + " " + profile.machine + ", iOS " + profile.systemVersion +
                        (profile.touchID ? ", Touch ID" : ""));
}

} // namespace

void writeManualPage(const CLI::App& program, std::ostream& out) {
    // TRIVELA_VERSION is joined to its neighbours at compile time, so it must be a string literal,
    // and it reaches the page without passing through roff().
    out << ".TH TRIVELA\\-SIM 1 \"\" \"trivela " TRIVELA_VERSION "\" \"User Commands\"\n"
        << ".SH NAME\ntrivela\\-sim \\- "
        << roff("a simulated iPad running SpringBoard with the Trivela extension")
        << "\n.SH SYNOPSIS\n.B trivela\\-sim\n.I command\n[\\fIoptions\\fR]\n"
        << ".SH DESCRIPTION\n"
           "\\fBtrivela\\-sim\\fR boots a simulated iPad with the Trivela extension loaded, as the hooking "
           "platform loads it, and runs it on a virtual clock: scenario scripts drive touches, buttons, "
           "badges, "
           "settings and time and print JSON dumps and screenshots; \\fBtest\\fR runs scenarios as tests; "
           "\\fBserve\\fR shows the device live on a "
           "local web page; \\fBtour\\fR draws the guided tour.\n";
    writeSubcommands(program, out);
    writeScenarioCommands(out);
    writeDevices(out);
    // Exit statuses and environment variables are written by hand here, not taken from a table; a
    // change in either has to be repeated in this text.
    out << ".SH EXIT STATUS\n0 when every line ran (for \\fBtest\\fR, every scenario passed); 1 when an "
           "expectation (\\fBexpect\\fR, \\fBexpect\\-shot\\fR) did not hold; 2 when a line could not run or "
           "the arguments are wrong.\n"
        << ".SH ENVIRONMENT\n.TP\n.B XDG_CACHE_HOME\nwhere the drawn artwork is kept between runs "
           "(default: ~/.cache).\n"
           ".TP\n.B GTEST_SHARD_INDEX\\fR, \\fBGTEST_TOTAL_SHARDS\n\\fBtest\\fR runs only its shard of the "
           "scenarios, as \\fB\\-\\-shard\\fR \\fIINDEX\\fR/\\fICOUNT\\fR asks.\n"
        << ".SH SEE ALSO\nThe scenario guide, /usr/share/doc/trivela/scenarios.md.\n";
}
