/*
 * Drives a simulated device with a long run of random events and checks after each that its state
 * still makes sense. SoakScenario turns numbers from a seeded generator into scenario lines, and
 * soak() runs each line, gives it time to settle and calls brokenInvariants. That check compares
 * the extension's dump, the live windows, timers and icons, and the settings file with two facts
 * that soak() carries along: whether the dot switch has ever been seen on, and whether fingerprint
 * matching was on after boot.
 */
#include "tests/support/Soak.h"

#include "host/biometrickit/SBUIBiometricEventMonitor.h"
#include "host/foundation/DeviceFileSystem.h"
#include "host/foundation/NSTimer.h"
#include "host/foundation/PropertyList.h"
#include "host/foundation/RunLoop.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBIconViewMap.h"
#include "host/uikit/UIWindow.h"
#include "sim/CommandRegistry.h"
#include "tweak/ExtensionInterface.h"
#include "tweak/core/Identifiers.h"

#include <set>

namespace {

constexpr const char* booleanKeys[] = {"hide", "hide_t", "glow",    "badge",  "light", "back", "fast",
                                       "blur", "ca",     "close",   "paging", "rech",  "b",    "newb",
                                       "auto", "pass",   "touchid", "ask",    "clear"};
constexpr const char* positions[] = {"top", "middle", "bottom", "sideways"};
constexpr const char* unlockWhen[] = {"every", "everyoff", "lockscreen", ""};
constexpr const char* colours[] = {"red", "blue", "green", "clear", "white", "nonsense"};

// Answers the last window at the overlay level, or a null Ref if there is none.
Ref<UIWindow> overlayWindow() {
    Ref<UIWindow> found;
    for (const auto& window : UIWindow::allWindows()) {
        if (window->windowLevel() == overlayWindowLevel)
            found = window;
    }
    return found;
}

std::vector<std::string> appIdentifiers() {
    std::vector<std::string> apps;
    for (const auto& app : SBApplicationController::sharedInstance()->applications())
        apps.push_back(app->bundleIdentifier());
    return apps;
}

// Reads the file itself, not the extension's state. A missing or unreadable file, a missing key
// and a value that is no boolean all count as off.
bool settingOn(const char* key) {
    auto path = DeviceFileSystem::current()->hostPath(SettingsPath);
    std::optional<PlistValue> settings = path ? propertyList::readFile(*path) : std::nullopt;
    return settings && boolValue(settings->find(key)).value_or(false);
}

// The invariants that hold between any two events; each broken one is described.
std::vector<std::string> brokenInvariants(SimulatedDevice& device, bool dotsEverOn, bool matchingAtBoot) {
    std::vector<std::string> broken;
    nlohmann::json state = device.extension();
    auto datas = state.at("datas").get<std::vector<std::string>>();
    // A set drops repeats, so it comes out smaller than the list exactly when an identifier occurs
    // twice.
    if (std::set<std::string>(datas.begin(), datas.end()).size() != datas.size())
        broken.push_back("datas holds an identifier twice");

    // The window, matching and timer checks apply only while the panel is closed, as an open panel
    // may change all three.
    if (!state.at("isShow").get<bool>()) {
        // A multiset also notices a view left behind with a tag already in use: -1, 21, 21 differs
        // from -1, 21, where a plain set would not.
        std::multiset<NSInteger> tags;
        for (const auto& view : overlayWindow()->subviews())
            tags.insert(view->tag());
        if (tags != std::multiset<NSInteger>{-1, 21})
            broken.push_back("the idle overlay window holds more than its views -1 and 21");
        Ref<SBUIBiometricEventMonitor> monitor = SBUIBiometricEventMonitor::sharedInstance();
        if (monitor && monitor->isMatchingEnabled() != matchingAtBoot)
            broken.push_back("the fingerprint monitor's matching was not given back after closing");
        for (const auto& timer : NSTimer::scheduledTimers()) {
            if (timer->selector().name() == "alphaStatusBar:")
                broken.push_back("the status-bar fade timer outlived the panel");
        }
    }

    // The dot switch takes full effect only after a respring, so a dot drawn while it was on may outlive
    // its badge once it is off; with the switch off since boot no icon has a dot at all.
    if (!dotsEverOn) {
        Ref<SBIconViewMap> map = SBIconViewMap::homescreenMap();
        for (const auto& app : SBApplicationController::sharedInstance()->applications()) {
            Ref<SBIcon> icon = SBIconController::sharedInstance()->model()->expectedIconForDisplayIdentifier(
                app->bundleIdentifier());
            // Apps without an icon or without a view in the map are passed over, as there is
            // nowhere to look for a dot.
            Ref<SBIconView> view = icon ? map->viewForIcon(icon.get()) : nullptr;
            if (view && view->viewWithTag(1953))
                broken.push_back("a dot is on " + app->bundleIdentifier() + ", with newb off since boot");
        }
    }

    // A missing settings file is no violation; one that exists but cannot be read as a property
    // list is.
    auto settings = DeviceFileSystem::current()->hostPath(SettingsPath);
    if (settings && std::filesystem::exists(*settings) && !propertyList::readFile(*settings))
        broken.push_back("the settings file does not parse");
    return broken;
}

} // namespace

SoakScenario::SoakScenario(std::uint32_t seed, std::vector<std::string> apps)
    : m_random(seed), m_apps(std::move(apps)) {}

std::string SoakScenario::point() {
    // The status bar and the panel's part of the screen come up more often than the rest.
    int y = between(0, 3) == 0 ? between(0, 20) : between(0, between(0, 1) ? 400 : 1024);
    return std::to_string(between(0, 768)) + " " + std::to_string(y);
}

// Builds one scenario line, such as settings {"badge":true,"enable":true,"position":"top"}. dump()
// without an indent writes no line breaks, so the JSON stays on that line.
std::string SoakScenario::settingsChange() {
    nlohmann::json change = nlohmann::json::object();
    // Only a draw of 0 switches the extension off, so it stays enabled through the greater part of
    // the run.
    change["enable"] = between(0, 9) != 0;
    // The same key may be drawn twice, and the later value then replaces the earlier one, so four
    // draws can set fewer than four keys.
    for (int i = between(1, 4); i > 0; --i)
        change[booleanKeys[between(0, std::size(booleanKeys) - 1)]] = between(0, 1) == 1;
    switch (between(0, 4)) {
    case 0:
        change["amount"] = std::to_string(between(0, 9));
        break;
    case 1:
        change["position"] = positions[between(0, std::size(positions) - 1)];
        break;
    case 2:
        change["where"] = unlockWhen[between(0, std::size(unlockWhen) - 1)];
        break;
    case 3:
        change[between(0, 1) ? "tint" : "colors"] = colours[between(0, std::size(colours) - 1)];
        break;
    default:
        // Settings for a single app are an object stored under the app's identifier, beside the
        // global keys.
        change[anyApp()] = {{"hide_perapp", between(0, 1) == 1}, {"badge_perapp", between(0, 1) == 1}};
    }
    return "settings " + change.dump();
}

std::string SoakScenario::nextEvent() {
    // Events that own several numbers come up more often: tap-item and tap have three each, badge
    // and settings two, and 20 and 21 fall through to wait.
    switch (between(0, 21)) {
    case 0:
    case 1:
    case 19:
        return "tap-item";
    case 2:
    case 3:
    case 4:
        return "tap " + point();
    case 5:
        // Durations are drawn in tenths of a second: a draw of 7 is written as 0.700000.
        return "press " + point() + " " + std::to_string(between(1, 15) / 10.0);
    case 6:
        return "drag " + point() + " " + point() + " " + std::to_string(between(1, 10) / 10.0);
    case 7:
    case 8:
        // Zero has a draw of its own, since it would hardly ever come up among counts as high as
        // 120.
        return "badge " + anyApp() + " " + std::to_string(between(0, 3) == 0 ? 0 : between(1, 120));
    case 9:
        return between(0, 1) ? "home" : "home2";
    case 10:
        return "rotate " + std::to_string(between(1, 4));
    case 11:
        return between(0, 1) ? "display off" : "display on";
    case 12:
        return "unlock";
    case 13:
    case 14:
        return settingsChange();
    case 15:
        return between(0, 1) ? "passcode " + std::to_string(between(1000, 9999)) : "launch " + anyApp();
    case 16:
        return std::string("reachability ") + (between(0, 1) ? "on" : "off");
    case 17:
        return between(0, 1) ? "banner soak " + std::to_string(between(0, 999)) : "activator";
    case 18:
        return "finger " + std::to_string(between(0, 10));
    default:
        return "wait " + std::to_string(between(1, 300) / 10.0);
    }
}

SoakFigures soak(SimulatedDevice& device, std::uint32_t seed, int events) {
    SoakFigures figures;
    // The settings line comes before boot so that the device starts with the extension enabled.
    // The app list, the dot switch and the matching state are read after it, since they describe
    // the booted device.
    device.run(R"(settings {"enable": true}
boot)");
    double start = RunLoop::main().now();
    SoakScenario scenario(seed, appIdentifiers());
    // SimulatedDevice::run would record a refused event as a test failure. With a runner of its
    // own, soak() can count a ScenarioError and carry on, while other exceptions still end the
    // run.
    ScenarioRunner runner(device.simulator());
    bool dotsEverOn = settingOn("newb");
    Ref<SBUIBiometricEventMonitor> monitor = SBUIBiometricEventMonitor::sharedInstance();
    bool matchingAtBoot = monitor && monitor->isMatchingEnabled();
    for (int i = 1; i <= events; ++i) {
        std::string event = scenario.nextEvent();
        try {
            runner.runLine(event);
        } catch (const ScenarioError&) { // what the device refuses as a user would meet it: no status item
            ++figures.refused;
        }
        // Each event is given a second to settle: animations end, dots fade, the fade timer ticks.
        runner.runLine("wait 1");
        ++figures.events;
        // Once true this stays true, and brokenInvariants then skips the dot check for the rest of
        // the run.
        dotsEverOn = dotsEverOn || settingOn("newb");
        figures.withPanelOpen += device.extension().at("isShow").get<bool>();
        for (const std::string& broken : brokenInvariants(device, dotsEverOn, matchingAtBoot))
            figures.violations.push_back("after event " + std::to_string(i) + " (" + event + "): " + broken);
        // Stops after the first event that breaks something, so the list holds the violations of
        // that event alone and names it.
        if (!figures.violations.empty())
            break;
    }
    // Both times come from the device's run loop, so this is the device's own time since boot, not
    // the time the test took.
    figures.deviceSeconds = RunLoop::main().now() - start;
    return figures;
}
