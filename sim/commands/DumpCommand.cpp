#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>

// `dump NAME`: one JSON document on one line of standard output.
TRIVELA_SIM_COMMANDS(Dump) {
    registry.add(
        {"dump", "NAME", 1, 1, CommandPhase::Any, false, [](Simulator& sim, const CommandArguments& args) {
             const DumpSpec* dump = CommandRegistry::shared().dump(args[0]);
             if (!dump) {
                 std::string names;
                 for (const auto& name : CommandRegistry::shared().dumpNames())
                     names += " " + name;
                 throw ScenarioError("unknown dump \"" + args[0] + "\"; known:" + names);
             }
             sim.emit(dump->dump(sim));
         }});
}
