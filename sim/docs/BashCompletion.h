#pragma once

#include <ostream>

namespace CLI {
class App;
}

// A bash completion script for trivela-sim: its subcommands and their options, scenario commands and dump
// names (for `commands`), and device names (for `devices`), all taken from the program's own tables.
void writeBashCompletion(const CLI::App& program, std::ostream& out);
