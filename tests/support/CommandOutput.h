#pragma once

#include <string>

struct CommandOutput {
    int status; // the exit status, or -1 when the command did not exit normally
    std::string output;
};

// What a fixed shell command prints on standard output; callers pass only our own programs and their
// scratch paths, never outside text.
CommandOutput runCommand(const std::string& command);
