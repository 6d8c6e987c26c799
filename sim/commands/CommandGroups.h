/*
 * Declares the functions that fill the command registry, one for each group. Including this header
 * registers nothing: a new group also needs its call in addCommandTable, whose order of calls is
 * the order of the listing.
 */
#pragma once

// The functions take the registry by reference, so the forward declaration is enough here.
class CommandRegistry;

// Each file of sim/commands/ adds one group of commands and dumps; CommandTable.cpp orders them.
void addDeviceCommands(CommandRegistry& registry);
void addDumpCommand(CommandRegistry& registry);
void addExpectCommand(CommandRegistry& registry);
void addExpectShotCommand(CommandRegistry& registry);
void addExtensionDump(CommandRegistry& registry);
void addRecordCommand(CommandRegistry& registry);
void addFrameworkCommands(CommandRegistry& registry);
void addSettingsAppCommands(CommandRegistry& registry);
void addSettingsCommands(CommandRegistry& registry);
void addShotCommand(CommandRegistry& registry);
void addSpringBoardCommands(CommandRegistry& registry);
void addSpringBoardDumps(CommandRegistry& registry);
void addStatusItemCommands(CommandRegistry& registry);
void addTouchCommands(CommandRegistry& registry);
