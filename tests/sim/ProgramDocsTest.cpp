/*
 * Runs the simulator program through the shell and checks the help it prints about itself: the
 * roff manual page and the bash completion script. The page is compared with the command, dump and
 * device tables that the test reads directly, so a missing entry fails by name. The completion
 * cases set the variables bash would set for a half-typed line, call the completion function and
 * search the words it offers.
 */
#include "sim/CommandRegistry.h"
#include "sim/DeviceProfile.h"
#include "tests/support/CommandOutput.h"
#include "tests/support/TestNames.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// What a fixed shell command prints; no outside text reaches it.
std::string printed(const std::string& command) {
    const CommandOutput result = runCommand(command);
    EXPECT_EQ(result.status, 0) << command << "\n" << result.output;
    return result.output;
}

// Quoted so that a path with spaces stays one word in the shell.
std::string program() {
    return std::string("'").append(TRIVELA_SIM_PROGRAM).append("'");
}

// roff's hyphen, as the page writes it.
std::string roff(std::string text) {
    // After the insertion the hyphen stands at at + 1, so the search goes on at at + 2; a step of
    // one would find the same hyphen for ever. `tap-item` becomes `tap\-item`.
    for (std::size_t at = 0; (at = text.find('-', at)) != std::string::npos; at += 2)
        text.insert(at, "\\");
    return text;
}

struct Completion {
    std::string name;
    std::string line; // the words typed so far, the last one being completed
    std::string offers;
    // Empty when the case has no word to rule out.
    std::string withholds;
};

class BashCompletion : public testing::TestWithParam<Completion> {};

} // namespace

TEST(ManualPage, NamesEverySubcommandScenarioCommandDumpAndDevice) {
    const std::string page = printed(program() + " help --man");
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(page.rfind(".TH TRIVELA\\-SIM 1 ", 0), 0u) << page.substr(0, 80);
    for (const char* subcommand : {"run", "test", "serve", "tour", "commands", "devices"})
        EXPECT_NE(page.find("\n.B " + std::string(subcommand)), std::string::npos) << subcommand;
    EXPECT_EQ(page.find("\n.B child"), std::string::npos)
        << "the supervisor's own subcommand is not for users";
    // No line end is asked for after the name, unlike for dumps and devices below, so text may
    // follow a command's name on its line.
    for (const CommandSpec& command : CommandRegistry::shared().commands())
        EXPECT_NE(page.find("\n.B " + roff(command.name)), std::string::npos) << command.name;
    for (const DumpSpec& dump : CommandRegistry::shared().dumps())
        EXPECT_NE(page.find("\n.B " + roff(dump.name) + "\n"), std::string::npos) << dump.name;
    for (const DeviceProfile& profile : DeviceProfile::builtIn())
        EXPECT_NE(page.find("\n.B " + roff(profile.name) + "\n"), std::string::npos) << profile.name;
    // Every line that starts with a dot is a request roff knows, never text taken for one.
    for (std::size_t at = 0; (at = page.find("\n.", at)) != std::string::npos; ++at) {
        std::string request = page.substr(at + 2, page.find_first_of(" \n", at + 2) - at - 2);
        EXPECT_TRUE(request == "SH" || request == "TP" || request == "B" || request == "I" ||
                    request == "RS" || request == "RE")
            << request;
    }
}

TEST_P(BashCompletion, OffersTheWordsOfTheProgramsTables) {
    // COMP_CWORD is the index of the word being completed: `commands dra` makes three words with
    // the program's name, so it is 2.
    const Completion& completion = GetParam();
    // The script is the program's own; the line is one of the table's fixed ones.
    std::string script =
        "source <(\"$SIM\" help --bash-completion); COMP_WORDS=(trivela-sim " + completion.line +
        "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _trivela_sim; printf \"%s\\n\" \"${COMPREPLY[@]}\"";
    // The script holds no single quotes, so it can stand between them, and the outer shell leaves
    // its dollar signs to bash. The newline in front lets the first offered word match as a whole
    // line too.
    std::string offered = "\n" + printed("SIM=" + program() + " bash -c '" + script + "'");
    EXPECT_NE(offered.find("\n" + completion.offers + "\n"), std::string::npos) << offered;
    if (!completion.withholds.empty()) {
        EXPECT_EQ(offered.find("\n" + completion.withholds + "\n"), std::string::npos) << offered;
    }
}

INSTANTIATE_TEST_SUITE_P(Words, BashCompletion,
                         testing::Values(Completion{"Subcommands", "co", "commands", "child"},
                                         Completion{"ScenarioCommands", "commands dra", "drag", "dump"},
                                         Completion{"DumpNames", "commands dump ove", "overlay", "drag"},
                                         Completion{"DeviceNames", "devices ipad-m", "ipad-mini3",
                                                    "iphone5s"},
                                         Completion{"Options", "serve --po", "--port", ""},
                                         Completion{"TestOptions", "test --sh", "--shard", "--junit"}),
                         NamedCase{});
