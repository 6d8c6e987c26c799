#include "sim/CommandRegistry.h"

// `record FILE SECONDS [FPS]`: the screen over virtual time, as an animated WebP file on the host. Frames are
// drawn on the virtual clock, so a clip costs no real time and is the same at every run. The supervisor runs
// it: the screen is made of every device process.
TRIVELA_SIM_COMMANDS(Record) {
    registry.add({"record", "FILE SECONDS [FPS]",
                  "let SECONDS pass, recording the screen into an animated WebP file on the host (30 fps)", 2,
                  3, CommandPhase::Any, false, [](Simulator&, const CommandArguments&) {
                      throw ScenarioError("record runs on a supervised device: trivela-sim run");
                  }});
}
