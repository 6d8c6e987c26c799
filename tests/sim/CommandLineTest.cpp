/*
 * Starts the built simulator as a child process and checks what a user gets at the shell, the exit
 * status and the printed text. Both tests go through one helper that folds stderr into stdout, so
 * an error message and a listing are searched for in the same string.
 */
#include "tests/support/CommandOutput.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Our own program, with fixed arguments: no outside text reaches the command line.
CommandOutput runProgram(const std::string& arguments) {
    // The quotes keep a program path with spaces as one word, while the arguments stay bare so
    // that the shell splits "run --help" in two.
    return runCommand(std::string("'") + TRIVELA_SIM_PROGRAM + "' " + arguments + " 2>&1");
}

} // namespace

TEST(CommandLine, HelpExitsZeroAndShowsNoBuildPath) {
    for (const char* arguments : {"--help", "help", "run --help"}) {
        CommandOutput outcome = runProgram(arguments);
        EXPECT_EQ(outcome.status, 0) << arguments;
        EXPECT_NE(outcome.output.find("Usage: trivela-sim"), std::string::npos)
            << arguments << outcome.output;
        EXPECT_EQ(outcome.output.find(TRIVELA_SOURCE_DIR), std::string::npos) << arguments << outcome.output;
    }
}

TEST(CommandLine, ListingsAndMistakes) {
    struct Case {
        const char* arguments;
        int status;
        // A piece of the output, so the rest of a listing may change freely.
        const char* shows;
    };
    const Case cases[] = {
        {"commands", 0, "  tap X Y "},
        {"--version", 0, "trivela-sim " TRIVELA_VERSION},
        {"settings", 0, "  hide_t "},
        {"devices", 0, "  ipad2-ios7 "},
        {"setings", 2, "unknown command \"setings\"; did you mean \"settings\"? known: run commands"},
        {"", 2, "A subcommand is required"},
        {"run /nonexistent/script", 2, "cannot read /nonexistent/script"},
    };
    for (const Case& c : cases) {
        CommandOutput outcome = runProgram(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments;
        EXPECT_NE(outcome.output.find(c.shows), std::string::npos) << c.arguments << ": " << outcome.output;
    }
}
