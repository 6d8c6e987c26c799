/*
 * Writes a bash completion script from the program's own definitions. Subcommands and options come
 * from the CLI11 program, scenario commands and dumps from the shared registry, and devices from
 * the profiles, so the script follows changes to them when it is written again. The registry must
 * be filled before the call, or its word lists come out empty.
 */
#include "sim/docs/BashCompletion.h"

#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace {

// The space goes before a word once something is written, so "a" and "b" give "a b" with nothing
// at either end.
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

std::vector<std::string> visibleSubcommands(const CLI::App& program) {
    std::vector<std::string> names;
    // The empty filter makes CLI11 return the defined subcommands, not just those parsed. An empty
    // group is how CLI11 hides one from help, so hidden ones are not offered here.
    for (const CLI::App* subcommand : program.get_subcommands({}))
        if (!subcommand->get_group().empty())
            names.push_back(subcommand->get_name());
    return names;
}

// One case arm a subcommand: its options, and what its positional arguments are.
void writeSubcommandCase(const CLI::App& subcommand, std::ostream& out) {
    std::vector<std::string> options;
    std::vector<std::string> folderOptions;
    for (const CLI::Option* option : subcommand.get_options()) {
        // Purely positional arguments have no dashed name to complete; the branches on the
        // subcommand's name deal with them.
        if (!option->nonpositional())
            continue;
        for (const std::string& name : option->get_lnames())
            options.push_back("--" + name);
        if (option->get_name() == "--root")
            folderOptions.push_back("--root");
    }
    const std::string& name = subcommand.get_name();
    out << "    " << name << ")\n";
    // The test is written before the option test and returns, so the word after --root completes
    // to folders. It compares $prev with a single word, so folderOptions must not hold more than
    // one name.
    if (!folderOptions.empty())
        out << "        if [[ $prev == " << joined(folderOptions) << " ]]; then\n"
            << "            COMPREPLY=($(compgen -d -- \"$cur\")); return\n        fi\n";
    out << "        if [[ $cur == -* ]]; then\n"
        << "            COMPREPLY=($(compgen -W \"" << joined(options)
        << "\" -- \"$cur\")); return\n        fi\n";
    // After the word `dump` the dump names are offered, otherwise the scenario commands.
    // Subcommands with no branch of their own fall back to file names.
    if (name == "commands")
        out << "        if [[ $prev == dump ]]; then words=$dumps; else words=\"$scenario\"; fi\n"
            << "        COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n";
    else if (name == "devices")
        out << "        COMPREPLY=($(compgen -W \"$devices\" -- \"$cur\"))\n";
    else if (name == "tour")
        out << "        COMPREPLY=($(compgen -d -- \"$cur\"))\n";
    else
        out << "        COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    out << "        ;;\n";
}

} // namespace

// The lists are set in single quotes in the script, so a name containing a quote or a space would
// break them.
void writeBashCompletion(const CLI::App& program, std::ostream& out) {
    const CommandRegistry& registry = CommandRegistry::shared();
    out << "# bash completion for trivela-sim, written by `trivela-sim help --bash-completion`\n"
        << "_trivela_sim() {\n"
        << "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} words\n"
        << "    local scenario='" << joined(registry.commandNames()) << "'\n"
        << "    local dumps='" << joined(registry.dumpNames()) << "'\n"
        << "    local devices='" << joined(DeviceProfile::names()) << "'\n"
        << "    if [[ $COMP_CWORD -eq 1 ]]; then\n"
        << "        COMPREPLY=($(compgen -W '" << joined(visibleSubcommands(program))
        << " --help --version' -- \"$cur\")); return\n    fi\n"
        << "    case ${COMP_WORDS[1]} in\n";
    // Uses the same group test as visibleSubcommands, so an offered subcommand has its case arm.
    for (const CLI::App* subcommand : program.get_subcommands({}))
        if (!subcommand->get_group().empty())
            writeSubcommandCase(*subcommand, out);
    out << "    esac\n}\ncomplete -o filenames -F _trivela_sim trivela-sim\n";
}
