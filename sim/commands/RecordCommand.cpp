#include "sim/CommandRegistry.h"
#include "sim/ScenarioDevice.h"
#include "sim/commands/CommandGroups.h"

// `record FILE SECONDS [FPS]`: the screen over virtual time, as an animated WebP file on the host. Frames are
// drawn on the virtual clock, so a clip costs no real time and is the same at every run. The supervisor runs
// it: the screen is made of every device process.
void addRecordCommand(CommandRegistry& registry) {
    registry.add(
        {.name = "record",
         .usage = "FILE SECONDS [FPS]",
         .help = "let SECONDS pass, recording the screen into an animated WebP file on the host (30 fps)",
         .minArguments = 2,
         .maxArguments = 3,
         .phase = CommandPhase::Any,
         .route = CommandRoute::Supervisor,
         .runOnDevice = [](ScenarioDevice& device, const CommandArguments& args) { device.record(args); }});
}
