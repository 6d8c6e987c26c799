#include "sim/CommandRegistry.h"
#include "sim/ScenarioDevice.h"
#include "sim/commands/CommandGroups.h"
#include "sim/expect/Expectation.h"

// `expect DUMP PATH OP VALUE`: what must hold, so that a scenario is a test. A failed expectation stops the
// run with exit status 1.
void addExpectCommand(CommandRegistry& registry) {
    registry.add(
        {.name = "expect",
         .usage = "DUMP PATH OP VALUE",
         .help = "stop with exit status 1 unless the dump's value at PATH compares so (docs/scenarios.md)",
         .minArguments = 2,
         .maxArguments = -1,
         .phase = CommandPhase::Any,
         .route = CommandRoute::Supervisor,
         .runOnDevice = [](ScenarioDevice& device, const CommandArguments& args) {
             expectInDump(args, [&](const std::string& name) { return device.dumpDocument(name); });
         }});
}
