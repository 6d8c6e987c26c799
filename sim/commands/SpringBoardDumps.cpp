/*
 * Registers two dumps of what the extension puts on screen. One finds the overlay among the
 * application's windows and writes it as a view tree. The other joins two sources: the item list
 * held by the status-bar server, and the window in which the status bar is drawn.
 */
#include "host/libstatusbar/LSStatusBarItem.h"
#include "host/libstatusbar/LSStatusBarServer.h"
#include "host/uikit/UIApplication.h"
#include "host/uikit/UIWindow.h"
#include "sim/CommandRegistry.h"
#include "sim/Simulator.h"
#include "sim/commands/CommandGroups.h"
#include "sim/dump/ViewDump.h"
#include "tweak/ExtensionInterface.h"

#include <nlohmann/json.hpp>

namespace {

// The window is recognised by its level alone, and the first match wins. Another window at
// overlayWindowLevel could be dumped in its place; with no match the answer is null.
nlohmann::ordered_json dumpOverlay() {
    for (const auto& window : UIWindow::allWindows()) {
        if (window->windowLevel() == overlayWindowLevel)
            return viewToJson(window.get());
    }
    return nullptr;
}

nlohmann::ordered_json dumpStatusBar() {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const auto& item : LSStatusBarServer::shared().items()) {
        items.push_back({{"identifier", item->identifier()},
                         {"alignment", item->alignment()},
                         {"imageName", item->imageName()},
                         {"visible", item->isVisible()}});
    }
    Ref<UIApplication> application = UIApplication::sharedApplication();
    Ref<UIWindow> statusBarWindow;
    // The selector is tested before it is sent, as the application may be absent or may not answer
    // it. In both cases the window stays null and the items are still reported.
    if (application && application->respondsToSelector("statusBarWindow"))
        statusBarWindow = cast<UIWindow>(send<id>(application, "statusBarWindow"));
    return {{"items", items}, {"window", statusBarWindow ? viewToJson(statusBarWindow.get()) : nullptr}};
}

} // namespace

// What the extension shows: its overlay window, and the status bar with every item.
void addSpringBoardDumps(CommandRegistry& registry) {
    registry.addDump({"overlay", "the extension's overlay window as a view tree", CommandRoute::SpringBoard,
                      [](Simulator&) { return dumpOverlay(); }});
    registry.addDump({"statusbar", "the status-bar items and the status-bar window's view tree",
                      CommandRoute::SpringBoard, [](Simulator&) { return dumpStatusBar(); }});
}
