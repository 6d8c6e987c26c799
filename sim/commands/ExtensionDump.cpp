#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>

// The extension's process-wide state, by the names of its own globals: what tests check beside the screen.
TRIVELA_SIM_COMMANDS(ExtensionDump) {
    registry.addDump({"extension",
                      "the extension's own state, by the names of its globals (null before boot)",
                      [](Simulator& simulator) { return simulator.extensionState(); }});
}
