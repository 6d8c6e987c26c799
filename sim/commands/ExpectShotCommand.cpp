#include "sim/CommandRegistry.h"
#include "sim/ScenarioDevice.h"
#include "sim/commands/CommandGroups.h"
#include "sim/expect/PictureExpectation.h"

// `expect-shot FILE [TOLERANCE [SHARE%]]`: the screen matches a reference picture, so that a scenario tests
// what the user sees. The supervisor runs it: the screen is made of every device process.
void addExpectShotCommand(CommandRegistry& registry) {
    registry.add(
        {.name = "expect-shot",
         .usage = "FILE [TOLERANCE [SHARE%]]",
         .help = "stop with exit status 1 unless the screen matches the reference picture FILE "
                 "(docs/scenarios.md)",
         .minArguments = 1,
         .maxArguments = 3,
         .phase = CommandPhase::Any,
         .route = CommandRoute::Supervisor,
         .runOnDevice = [](ScenarioDevice& device,
                           const CommandArguments& args) { PictureExpectation::parse(args).check(device); },
         .check = [](const CommandArguments& args) { PictureExpectation::parse(args); }});
}
