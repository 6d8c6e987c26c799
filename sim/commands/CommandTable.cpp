#include "sim/CommandRegistry.h"
#include "sim/commands/CommandGroups.h"

// The one table of scenario commands: `trivela-sim commands` and the README list them in this order.
void addCommandTable(CommandRegistry& registry) {
    addDeviceCommands(registry);
    addDumpCommand(registry);
    addExpectCommand(registry);
    addExpectShotCommand(registry);
    addFrameworkCommands(registry);
    addRecordCommand(registry);
    addSettingsAppCommands(registry);
    addSettingsCommands(registry);
    addShotCommand(registry);
    addSpringBoardCommands(registry);
    addSpringBoardDumps(registry);
    addExtensionDump(registry);
    addStatusItemCommands(registry);
    addTouchCommands(registry);
}
