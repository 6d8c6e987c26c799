#include "host/foundation/SystemLog.h"
#include "sim/CommandRegistry.h"
#include "sim/NearestName.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>

namespace {

// A day of device time: enough for any scenario, and a typo cannot run the clock for years.
constexpr int maxWaitSeconds = 24 * 60 * 60;

} // namespace

// The device itself: its model, languages, clock, boot and time.
TRIVELA_SIM_COMMANDS(Device) {
    registry.add({"device", "NAME", "the device profile to boot (trivela-sim devices lists them)", 1, 1,
                  CommandPhase::BeforeBoot, false, [](Simulator& sim, const CommandArguments& args) {
                      const DeviceProfile* profile = DeviceProfile::named(args[0]);
                      if (!profile)
                          throw ScenarioError("unknown device \"" + args[0] + "\"" +
                                              knownNamesHint(args[0], DeviceProfile::names()));
                      sim.setProfile(*profile);
                  }});
    registry.add({"lang", "CODE...", "the preferred languages, first choice first: en, it, es", 1, -1,
                  CommandPhase::Any, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setLanguages(args); }});
    registry.add({"clock", "YYYY-MM-DDTHH:MM:SS",
                  "set the wall clock, a local time in the device's zone (or with Z or an offset)", 1, 1,
                  CommandPhase::Any, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setWallClock(args[0]); }});
    registry.add({"boot", "", "launch SpringBoard with the extension loaded", 0, 0, CommandPhase::BeforeBoot,
                  false, [](Simulator& sim, const CommandArguments&) { sim.boot(); }});
    registry.add({"wait", "SECONDS",
                  "let virtual time pass (at most a day): timers, animations and the settings poll run", 1, 1,
                  CommandPhase::Any, false, [](Simulator& sim, const CommandArguments& args) {
                      double seconds = parseNumber(args[0], "SECONDS");
                      if (seconds < 0 || seconds > maxWaitSeconds)
                          throw ScenarioError("SECONDS must be between 0 and " +
                                              std::to_string(maxWaitSeconds) + ", not " + args[0]);
                      sim.wait(seconds);
                  }});
    registry.addDump({"log", "the system log lines",
                      [](Simulator&) { return nlohmann::ordered_json(SystemLog::shared().lines()); }});
}
