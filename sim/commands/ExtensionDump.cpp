#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"

#include <nlohmann/json.hpp>

// The extension's process-wide state, by the names of its own globals: what tests check beside the screen.
void addExtensionDump(CommandRegistry& registry) {
    registry.addDump(
        {"extension", "the extension's own state, by the names of its globals (null before boot)",
         CommandRoute::SpringBoard, [](Simulator& simulator) { return simulator.extensionState(); }});
}
