/*
 * Registers the commands that shape a device and move it through time, and the dump of its log.
 * Those for a device process act on a Simulator through their handler; respring and wait go to the
 * supervisor and act on the ScenarioDevice interface instead, so they do not depend on the device
 * being one process. Bad arguments are refused by throwing ScenarioError.
 */
#include "host/foundation/SystemLog.h"
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/ScenarioDevice.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"

#include <nlohmann/json.hpp>

namespace {

// Serves both as wait's check and as its parser, so the two cannot disagree on the range. Both
// ends are allowed: 0 passes, -1 is refused.
double waitSeconds(const std::string& text) {
    double seconds = parseNumber(text, "SECONDS");
    if (seconds < 0 || seconds > ScenarioDevice::maxWaitSeconds)
        throw ScenarioError("SECONDS must be between 0 and " +
                            std::to_string(int(ScenarioDevice::maxWaitSeconds)) + ", not " + text);
    return seconds;
}

} // namespace

// The device itself: its model, languages, clock, boot, restart and time.
void addDeviceCommands(CommandRegistry& registry) {
    // Only before boot, because the screen, model and sensor are set from the profile during boot;
    // a profile chosen later would not reach them.
    registry.add({"device", "NAME", "the device profile to boot (trivela-sim devices lists them)", 1, 1,
                  CommandPhase::BeforeBoot, CommandRoute::EveryProcess, false,
                  [](Simulator& sim, const CommandArguments& args) {
                      const DeviceProfile* profile = DeviceProfile::named(args[0]);
                      if (!profile)
                          throw ScenarioError("unknown device \"" + args[0] + "\"" +
                                              knownNamesHint(args[0], DeviceProfile::names()));
                      sim.setProfile(*profile);
                  }});
    // A maximum of -1 means no upper limit: "lang it en" hands over both codes in that order, and
    // they replace the whole earlier list.
    registry.add({"lang", "CODE...", "the preferred languages, first choice first: en, it, es", 1, -1,
                  CommandPhase::Any, CommandRoute::EveryProcess, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setLanguages(args); }});
    // The text goes on unparsed; setWallClock() refuses a malformed date when the line runs.
    registry.add({"clock", "YYYY-MM-DDTHH:MM:SS",
                  "set the wall clock, a local time in the device's zone (or with Z or an offset)", 1, 1,
                  CommandPhase::Any, CommandRoute::EveryProcess, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setWallClock(args[0]); }});
    // Simulator::boot() makes its own check for a second boot too, which still holds for callers
    // that do not come through the registry.
    registry.add({"boot", "", "launch SpringBoard with the extension loaded", 0, 0, CommandPhase::BeforeBoot,
                  CommandRoute::SpringBoard, false,
                  [](Simulator& sim, const CommandArguments&) { sim.boot(); }});
    // A Simulator answers respring() by throwing, so this works only where the device behind the
    // interface can replace its SpringBoard process.
    registry.add({.name = "respring",
                  .usage = "",
                  .help =
                      "restart SpringBoard in a new process, as \"killall SpringBoard\" does; the Settings "
                      "app runs on",
                  .minArguments = 0,
                  .maxArguments = 0,
                  .phase = CommandPhase::AfterBoot,
                  .route = CommandRoute::Supervisor,
                  .runOnDevice = [](ScenarioDevice& device, const CommandArguments&) { device.respring(); }});
    // The check parses the argument and drops the number: it is there for the throw, so that a bad
    // duration is refused without any time passing. The handler then parses the same text again
    // for its value.
    registry.add(
        {.name = "wait",
         .usage = "SECONDS",
         .help = "let virtual time pass (at most a day): timers, animations and the settings poll run",
         .minArguments = 1,
         .maxArguments = 1,
         .phase = CommandPhase::Any,
         .route = CommandRoute::Supervisor,
         .runOnDevice = [](ScenarioDevice& device,
                           const CommandArguments& args) { device.wait(waitSeconds(args[0])); },
         .check = [](const CommandArguments& args) { waitSeconds(args[0]); },
         .onlyPassesTime = true});
    // Read from the log object of the process that runs the dump, hence the SpringBoard route.
    registry.addDump({"log", "the system log lines", CommandRoute::SpringBoard,
                      [](Simulator&) { return nlohmann::ordered_json(SystemLog::shared().lines()); }});
}
