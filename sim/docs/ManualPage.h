#pragma once

#include <ostream>

namespace CLI {
class App;
}

// trivela-sim(1) in roff, made from the program's subcommands, the command registry and the device
// profiles: the same sources as `trivela-sim commands` and the README's table, so the page cannot go stale.
void writeManualPage(const CLI::App& program, std::ostream& out);
