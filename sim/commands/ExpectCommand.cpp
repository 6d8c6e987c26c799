#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/expect/Expectation.h"

// `expect DUMP PATH OP VALUE`: what must hold, so that a scenario is a test. A failed expectation stops the
// run with exit status 1.
TRIVELA_SIM_COMMANDS(Expect) {
    registry.add({"expect", "DUMP PATH OP VALUE",
                  "stop with exit status 1 unless the dump's value at PATH compares so (docs/scenarios.md)",
                  2, -1, CommandPhase::Any, false, [](Simulator& sim, const CommandArguments& args) {
                      expectInDump(args, [&](const std::string& name) {
                          return CommandRegistry::shared().dump(name)->dump(sim);
                      });
                  }});
}
