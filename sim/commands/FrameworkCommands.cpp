#include "host/activator/LAActivator.h"
#include "host/activator/LAEvent.h"
#include "host/audiotoolbox/SystemSoundLog.h"
#include "host/biometrickit/SBUIBiometricEventMonitor.h"
#include "host/foundation/NSProcessInfo.h"
#include "host/foundation/RunLoop.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"
#include "tweak/core/Identifiers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// The device's sounds, of every process, in the order they were played.
nlohmann::ordered_json playsInTimeOrder(std::vector<nlohmann::ordered_json> answers) {
    auto plays = nlohmann::ordered_json::array();
    for (nlohmann::ordered_json& answer : answers) {
        for (nlohmann::ordered_json& play : answer)
            plays.push_back(std::move(play));
    }
    std::stable_sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) {
        return a.value("time", 0.0) < b.value("time", 0.0);
    });
    return plays;
}

} // namespace

// The private and third-party frameworks: the fingerprint sensor, Activator's gestures and the sounds
// played.
void addFrameworkCommands(CommandRegistry& registry) {
    // The gesture the user bound to the panel's listener, in the mode the device is in now. Where the
    // listener is not registered (the system does not run on this device) the gesture goes nowhere.
    registry.add({"activator", "", "the Activator gesture bound to the panel's listener", 0, 0,
                  CommandPhase::AfterBoot, CommandRoute::SpringBoard, false,
                  [](Simulator&, const CommandArguments&) {
                      LASharedActivator()->sendEventToListener(ListenerName, "libactivator.menu.hold.short");
                      RunLoop::main().runPending();
                  }});
    registry.add({"finger", "N", "a fingerprint event of the sensor, 0 to 10 (docs/scenarios.md lists them)",
                  1, 1, CommandPhase::AfterBoot, CommandRoute::SpringBoard, false,
                  [](Simulator&, const CommandArguments& args) {
                      long event = parseInteger(args[0], "N");
                      if (event < 0 || event > long(SBUIBiometricEventMonitor::lastEvent))
                          throw ScenarioError("N must be a biometric event from 0 to 10, not " + args[0]);
                      // A device without the sensor, or one not matching now, ignores the finger.
                      SBUIBiometricEventMonitor::sharedInstance()->deliverEvent(NSUInteger(event));
                      RunLoop::main().runPending();
                  }});
    registry.addDump(
        {"sounds", "the system sounds played, with their virtual times and the process that played them",
         CommandRoute::Gathered,
         [](Simulator&) {
             auto plays = nlohmann::ordered_json::array();
             for (const auto& play : SystemSoundLog::shared().plays())
                 plays.push_back(
                     {{"id", play.sound}, {"time", play.time}, {"process", NSProcessInfo::processName()}});
             return plays;
         },
         &playsInTimeOrder});
}
