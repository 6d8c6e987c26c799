/*
 * Registers the command that looks up a dump by name, runs it and prints the result. The check,
 * the routing and the run share one lookup, so an unknown name gets the same error from each.
 */
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"

#include <nlohmann/json.hpp>

namespace {

// Never answers null: an unknown name throws, with a hint drawn from the registered names.
const DumpSpec& dumpNamed(const std::string& name) {
    const DumpSpec* dump = CommandRegistry::shared().dump(name);
    if (!dump)
        throw ScenarioError("unknown dump \"" + name + "\"" +
                            knownNamesHint(name, CommandRegistry::shared().dumpNames()));
    return *dump;
}

} // namespace

// `dump NAME`: one JSON document on one line of standard output, from the process that has it.
void addDumpCommand(CommandRegistry& registry) {
    // The fixed route is only the general one; routeOf answers the named dump's own. So "dump log"
    // belongs to SpringBoard and "dump pane" to Settings.
    registry.add(
        {.name = "dump",
         .usage = "NAME",
         .help = "print one JSON document on one line (dumps are listed below)",
         .minArguments = 1,
         .maxArguments = 1,
         .phase = CommandPhase::Any,
         .route = CommandRoute::SpringBoard,
         .run = [](Simulator& sim, const CommandArguments& args) { sim.emit(dumpNamed(args[0]).dump(sim)); },
         .check = [](const CommandArguments& args) { dumpNamed(args[0]); },
         .routeOf = [](const CommandArguments& args) { return dumpNamed(args[0]).route; }});
}
