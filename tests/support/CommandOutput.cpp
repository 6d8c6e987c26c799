/*
 * Runs the command through the shell and reads its standard output to the end before pclose reaps
 * it, since only then is the exit status known.
 */
#include "tests/support/CommandOutput.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

CommandOutput runCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {-1, ""};
    std::string output;
    std::array<char, 4096> buffer{};
    for (size_t read; (read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), read);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}
