/*
 * Registers the scenario commands that drive SpringBoard and the dumps that report its state as
 * JSON. Most commands check and convert their words and then call one function of
 * springboardEvents; `fixture` differs, as it prepares the device from a file before boot. Wrong
 * input and unknown apps end in a ScenarioError. The dumps read SpringBoard's shared objects, and
 * the larger ones dereference several of them unchecked, which is why their registrations test
 * booted() first.
 */
#include "host/foundation/ValidText.h"
#include "host/springboard/SBAppSwitcherModel.h"
#include "host/springboard/SBApplication.h"
#include "host/springboard/SBApplicationController.h"
#include "host/springboard/SBApplicationIcon.h"
#include "host/springboard/SBBannerController.h"
#include "host/springboard/SBDockIconListView.h"
#include "host/springboard/SBFolder.h"
#include "host/springboard/SBFolderIcon.h"
#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconController.h"
#include "host/springboard/SBIconListView.h"
#include "host/springboard/SBIconModel.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SBIconViewMap.h"
#include "host/springboard/SBLockScreenManager.h"
#include "host/springboard/SBLockScreenViewController.h"
#include "host/springboard/SBReachabilityManager.h"
#include "host/springboard/SBRootFolderView.h"
#include "host/springboard/SBUIBannerContext.h"
#include "host/springboard/SBUIController.h"
#include "host/springboard/SBWorkspace.h"
#include "host/springboard/SpringBoard.h"
#include "host/springboard/SpringBoardEvents.h"
#include "host/uikit/UIDevice.h"
#include "host/uikit/statusbar/UIStatusBarItem.h"
#include "host/uikit/statusbar/UIStatusBarItemView.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"
#include "sim/dump/ViewDump.h"
#include "sim/fixtures/Fixture.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::ordered_json;

// Runs before boot, in this order: parse, choose the device profile, set the device up, keep the
// fixture. Setup reads sim.profile(), so a profile named by the fixture has to be in place before
// it.
void fixtureCommand(Simulator& sim, const CommandArguments& args) {
    // The last argument turns off the JSON library's exceptions, so a syntax error comes back as a
    // discarded value, which the next check turns into a message with the file's name.
    nlohmann::json fixture = nlohmann::json::parse(validText(readScenarioFile(args[0])), nullptr, false);
    if (fixture.is_discarded())
        throw ScenarioError("the fixture " + args[0] + " is not JSON");
    try {
        // A fixture may leave the profile out; the null pointer then keeps the one the simulator
        // already has.
        if (const DeviceProfile* profile = fixtureProfile(fixture))
            sim.setProfile(*profile);
        setupFromFixture(fixture, sim.profile());
    } catch (const FixtureError& error) {
        // FixtureError does not know which file it came from, so the path is put in front before
        // it goes on as the error type that the commands here use.
        throw ScenarioError(args[0] + ": " + error.what());
    }
    // Comes last because the move gives the parsed value away, and because a fixture whose setup
    // threw must not be recorded.
    sim.setFixture(std::move(fixture));
}

// Turns an event's found-or-not result into an error. Callers pass the event call itself as the
// first argument, so the event has already run by the time this checks; for an unknown app it
// reports that nothing matched.
void requireApp(bool known, const std::string& bundle) {
    if (!known)
        throw ScenarioError("no app has the identifier \"" + bundle + "\"");
}

// The number is checked as an integer and then turned back into text, since setBadge takes a
// string. So 3 arrives as "3", -1 is refused, and 0 is passed on as "0".
void badgeCommand(Simulator&, const CommandArguments& args) {
    long value = parseInteger(args[1], "N");
    if (value < 0)
        throw ScenarioError("N must not be negative");
    requireApp(springboardEvents::setBadge(args[0], std::to_string(value)), args[0]);
}

void rotateCommand(Simulator&, const CommandArguments& args) {
    long orientation = parseInteger(args[0], "ORIENTATION");
    // The bounds match the six values listed in the command's usage: 1 and 6 pass, 0 and 7 throw
    // before the device is turned.
    if (orientation < 1 || orientation > 6)
        throw ScenarioError("ORIENTATION is 1 to 6, not " + args[0]);
    springboardEvents::rotate(orientation);
}

// Keeps the order of the views given, so a position in the JSON array is the position in the page,
// dock or folder. An empty list gives an empty array, not null.
ordered_json iconViewsJson(const std::vector<Ref<SBIconView>>& views) {
    ordered_json list = ordered_json::array();
    for (const auto& view : views)
        list.push_back(viewToJson(view.get()));
    return list;
}

// Pages and dock are read from the root folder view, but folder contents come from the model, as a
// folder's icons are not among the root's pages. Without a root view the whole dump is null.
ordered_json dumpHome() {
    Ref<SBRootFolderView> root = SBIconController::sharedInstance()->rootFolderView();
    if (!root)
        return nullptr;
    ordered_json pages = ordered_json::array();
    for (const auto& page : root->pages())
        pages.push_back(iconViewsJson(page->iconViews()));
    ordered_json folders = ordered_json::object();
    Ref<SBIconViewMap> map = SBIconViewMap::homescreenMap();
    for (const auto& folderIcon : SBIconController::sharedInstance()->model()->folderIcons()) {
        std::vector<Ref<SBIconView>> views;
        for (const auto& icon : folderIcon->folder()->icons()) {
            // An icon for which the map has no view is skipped, so a folder's list can be shorter
            // than the folder itself: three icons with two mapped views give two entries.
            if (Ref<SBIconView> view = cast<SBIconView>(map->mappedIconViewForIcon(id(icon))))
                views.push_back(view);
        }
        // The key is the folder icon's node identifier, the same value that the SBIconView dump
        // field reports, so a folder's contents can be matched with its icon on a page.
        folders[folderIcon->nodeIdentifier()] = iconViewsJson(views);
    }
    return {{"currentPage", root->currentPage()},
            {"pages", pages},
            {"dock", iconViewsJson(root->dock()->iconViews())},
            {"folders", folders}};
}

// Lists the controller's apps whether or not they run. The app in front appears twice, as a flag
// on its own entry and by identifier at the end, and the switcher's list keeps its own order.
ordered_json dumpApps() {
    Ref<SBApplication> front = SBWorkspace::shared().frontApplication();
    ordered_json apps = ordered_json::array();
    for (const auto& app : SBApplicationController::sharedInstance()->applications()) {
        apps.push_back(
            {{"bundleIdentifier", app->bundleIdentifier()},
             {"displayName", app->displayName()},
             {"running", app->isRunning()},
             {"pid", app->pid()},
             {"badge", app->badgeText().empty() ? ordered_json(nullptr) : ordered_json(app->badgeText())},
             {"front", app == front}});
    }
    // Read apart from the front app, so either can be null while the other is set.
    Ref<SBApplication> pending = SBWorkspace::shared().pendingApplication();
    return {{"apps", apps},
            {"switcher", SBAppSwitcherModel::sharedInstance()->identifiers()},
            {"front", front ? ordered_json(front->bundleIdentifier()) : ordered_json(nullptr)},
            {"pendingFront", pending ? ordered_json(pending->bundleIdentifier()) : ordered_json(nullptr)}};
}

// Gathers single values from several managers. The lock screen, banner and switcher objects are
// used without a null check and must exist, so this may run only after boot; reachability, the
// banner and SpringBoard itself may be absent.
ordered_json dumpSpringBoard() {
    Ref<SBLockScreenManager> lock = SBLockScreenManager::sharedInstance();
    Ref<SBReachabilityManager> reachability = SBReachabilityManager::sharedInstance();
    Ref<SBUIBannerContext> banner = SBBannerController::sharedInstance()->currentBanner();
    Ref<SpringBoard> springBoard = SpringBoard::shared();
    return {{"display", lock->isDisplayOn() ? "on" : "off"},
            {"uiLocked", lock->isUILocked()},
            {"passcodeLocked", lock->isPasscodeLocked()},
            {"passcodeVisible", lock->lockScreenViewController()->isPasscodeLockVisible()},
            {"switcherShowing", SBUIController::sharedInstance()->isAppSwitcherShowing()},
            {"reachability",
             reachability ? ordered_json(reachability->reachabilityModeActive()) : ordered_json(nullptr)},
            {"banner", banner ? ordered_json(banner->message()) : ordered_json(nullptr)},
            {"statusBarHidden", springBoard && springBoard->isStatusBarHidden()},
            {"interfaceOrientation", springBoard ? springBoard->statusBarOrientation() : 0},
            {"deviceOrientation", UIDevice::currentDevice()->orientation()}};
}

// Checks for a missing SpringBoard itself and then reports 0, which is why its registration needs
// no booted() test.
ordered_json dumpNotifications() {
    Ref<SpringBoard> springBoard = SpringBoard::shared();
    return {{"cancelled", springBoard ? springBoard->cancelledNotificationCount() : 0}};
}

// Extends the view dumps by class name. The static_casts are unchecked, so the class named in the
// string and the class in the cast must change together. These fields then appear wherever
// viewToJson writes such views, the home dump included.
void addDumpFields() {
    addViewDumpFields("UIStatusBarItemView", [](UIView& view, ordered_json& json) {
        Ref<UIStatusBarItem> item = static_cast<UIStatusBarItemView&>(view).item();
        // A view without an item still gets the field, with an empty name, so readers can rely on
        // its shape; the icon view below leaves its field out instead.
        json["item"] = {{"indicatorName", item ? item->indicatorName() : ""}};
    });
    addViewDumpFields("SBIconView", [](UIView& view, ordered_json& json) {
        Ref<SBIcon> icon = static_cast<SBIconView&>(view).icon();
        if (!icon)
            return;
        json["icon"] = {{"nodeIdentifier", icon->nodeIdentifier()},
                        {"badgeValue", icon->badgeValue()},
                        {"isFolderIcon", icon->isFolderIcon()}};
    });
}

// Shortens the common case: a command after boot, routed to SpringBoard, with a fixed number of
// arguments and no need of the Simulator. The one count serves as both minimum and maximum. A
// command that differs in one of these is registered in full.
CommandSpec command(std::string name, std::string usage, std::string help, int arguments,
                    std::function<void(const CommandArguments&)> run) {
    return {std::move(name),
            std::move(usage),
            std::move(help),
            arguments,
            arguments,
            CommandPhase::AfterBoot,
            CommandRoute::SpringBoard,
            false,
            [run = std::move(run)](Simulator&, const CommandArguments& args) { run(args); }};
}

} // namespace

// SpringBoard's side of the device: its fixture, the hardware and system events, and its dumps.
void addSpringBoardCommands(CommandRegistry& registry) {
    // The dump fields are added along with the commands, so a process that registers these has the
    // extra view fields too.
    addDumpFields();
    // Goes to every process, because it sets the profile and fixture on the Simulator as well as
    // the device's content.
    registry.add({"fixture", "FILE",
                  "set the device up from a JSON fixture: apps, icons, badges, folders (docs/scenarios.md)",
                  1, 1, CommandPhase::BeforeBoot, CommandRoute::EveryProcess, false, &fixtureCommand});
    registry.add({"badge", "BUNDLE N", "set an app's badge; 0 clears it", 2, 2, CommandPhase::AfterBoot,
                  CommandRoute::SpringBoard, false, &badgeCommand});
    registry.add(command("launch", "BUNDLE", "open an app in front", 1, [](const CommandArguments& args) {
        requireApp(springboardEvents::launch(args[0]), args[0]);
    }));
    registry.add(command("home", "", "press the home button once", 0,
                         [](const CommandArguments&) { springboardEvents::pressHome(); }));
    registry.add(command("home2", "", "press the home button twice", 0,
                         [](const CommandArguments&) { springboardEvents::doublePressHome(); }));
    registry.add(
        command("display", "off|on", "turn the display off or on", 1, [](const CommandArguments& args) {
            // The first word given to parseOnOff is the one that yields true, so "on" takes the
            // first branch.
            if (parseOnOff(args[0], "on", "off"))
                springboardEvents::turnDisplayOn();
            else
                springboardEvents::turnDisplayOff();
        }));
    registry.add(command("unlock", "", "unlock the device from the lock screen", 0,
                         [](const CommandArguments&) { springboardEvents::unlock(); }));
    registry.add({"rotate", "1|2|3|4|5|6",
                  "turn the device: 1 portrait, 2 upside down, 3 landscape left, 4 landscape right, 5 face "
                  "up, 6 face down",
                  1, 1, CommandPhase::AfterBoot, CommandRoute::SpringBoard, false, &rotateCommand});
    // Before iOS 8 there is no one-handed mode, and the gesture does nothing.
    registry.add(command("reachability", "on|off", "the one-handed mode on iOS 8 (nothing before)", 1,
                         [](const CommandArguments& args) {
                             springboardEvents::setReachability(parseOnOff(args[0], "on", "off"));
                         }));
    registry.add({"banner", "TEXT", "a notification banner from Messages with the text", 1, 1,
                  CommandPhase::AfterBoot, CommandRoute::SpringBoard, true,
                  [](Simulator&, const CommandArguments& args) {
                      // The sender is fixed; the argument supplies the banner's text alone.
                      springboardEvents::presentBanner("Messages", args[0]);
                  }});
    registry.add(command("statusbar", "hidden|shown", "the front app hides or shows the status bar", 1,
                         [](const CommandArguments& args) {
                             // "hidden" sits in the place of "on", so it yields true and hides the
                             // bar. Swapping the two words would invert the command.
                             springboardEvents::setStatusBarHidden(parseOnOff(args[0], "hidden", "shown"));
                         }));
    // Only a process running SpringBoard has these to show: elsewhere, and before boot, they answer null.
    registry.addDump({"home", "the home screen: pages of icon views, the dock, folders",
                      CommandRoute::SpringBoard,
                      [](Simulator& sim) { return sim.booted() ? dumpHome() : ordered_json(nullptr); }});
    registry.addDump({"apps", "every app: running, pid, badge, front; the switcher",
                      CommandRoute::SpringBoard,
                      [](Simulator& sim) { return sim.booted() ? dumpApps() : ordered_json(nullptr); }});
    registry.addDump({"springboard", "display, locks, switcher, reachability, banner, orientations",
                      CommandRoute::SpringBoard, [](Simulator& sim) {
                          return sim.booted() ? dumpSpringBoard() : ordered_json(nullptr);
                      }});
    registry.addDump({"notifications", "how many notifications SpringBoard cancelled",
                      CommandRoute::SpringBoard, [](Simulator&) { return dumpNotifications(); }});
}
