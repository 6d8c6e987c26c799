#include "host/foundation/SystemLog.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"

#include <nlohmann/json.hpp>

// The device itself: its model, languages, clock, boot and time.
TRIVELA_SIM_COMMANDS(Device) {
    registry.add({"device", "NAME", 1, 1, CommandPhase::BeforeBoot, false,
                  [](Simulator& sim, const CommandArguments& args) {
                      const DeviceProfile* profile = DeviceProfile::named(args[0]);
                      if (!profile)
                          throw ScenarioError("unknown device \"" + args[0] + "\"");
                      sim.setProfile(*profile);
                  }});
    registry.add({"lang", "CODE...", 1, -1, CommandPhase::Any, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setLanguages(args); }});
    registry.add({"clock", "YYYY-MM-DDTHH:MM:SS", 1, 1, CommandPhase::Any, false,
                  [](Simulator& sim, const CommandArguments& args) { sim.setWallClock(args[0]); }});
    registry.add({"boot", "", 0, 0, CommandPhase::BeforeBoot, false,
                  [](Simulator& sim, const CommandArguments&) { sim.boot(); }});
    registry.add(
        {"wait", "SECONDS", 1, 1, CommandPhase::Any, false, [](Simulator& sim, const CommandArguments& args) {
             double seconds = parseNumber(args[0], "SECONDS");
             if (seconds < 0)
                 throw ScenarioError("SECONDS must not be negative");
             sim.wait(seconds);
         }});
    registry.addDump({"log", [](Simulator&) { return nlohmann::ordered_json(SystemLog::shared().lines()); }});
}
