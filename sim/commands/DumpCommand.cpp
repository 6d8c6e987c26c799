#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>

// `dump NAME`: one JSON document on one line of standard output.
TRIVELA_SIM_COMMANDS(Dump) {
    registry.add({"dump", "NAME", "print one JSON document on one line (dumps are listed below)", 1, 1,
                  CommandPhase::Any, false, [](Simulator& sim, const CommandArguments& args) {
                      const DumpSpec* dump = CommandRegistry::shared().dump(args[0]);
                      if (!dump)
                          throw ScenarioError("unknown dump \"" + args[0] + "\"" +
                                              knownNamesHint(args[0], CommandRegistry::shared().dumpNames()));
                      sim.emit(dump->dump(sim));
                  }});
}
