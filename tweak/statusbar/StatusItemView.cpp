/*
 * Walks from the status bar's window down to its item views to find the status item's view, and
 * makes that view answer taps. The lookups are messages to self: trivela asks statusBarItemViews,
 * which asks getForeGround:, and a missing view comes back as null or an empty list. The badge
 * check stands apart and works on the shared datas set.
 */
#include "tweak/statusbar/StatusItemView.h"

#include "host/foundation/SystemLog.h"
#include "host/uikit/UITapGestureRecognizer.h"
#include "host/uikit/UIWindow.h"
#include "tweak/core/Globals.h"
#include "tweak/core/PerAppSettings.h"
#include "tweak/core/SettingsStore.h"

#include <algorithm>

void (*previousItemViewSetUserInteractionEnabled)(id, SEL, BOOL) = nullptr;
id (*previousItemViewInitWithItem)(id, SEL, id, id, int, id) = nullptr;

BOOL checkBadges(id, SEL) {
    // Returns before the pruning below, so datas keeps its entries while locked or while the
    // setting is on.
    if (locked || settingsStore::boolValue("badge"))
        return NO;
    // Prunes the shared set itself, so a hidden app is gone for every other reader of datas too.
    std::erase_if(datas, [](const std::string& app) { return hide_per(app); });
    return !datas.empty();
}

BOOL isTrivela(id, SEL, id view) {
    if (!view || !view->respondsToSelector("item"))
        return NO;
    const std::string name = send<std::string>(send<id>(view, "item"), "indicatorName");
    return name == std::string_view("Trivela") || name == std::string_view("TrivelaSwitcher");
}

id getForeGround(id, SEL, int index) {
    UIView* statusBar = window1 && !window1->subviews().empty() ? window1->subviews().front().get() : nullptr;
    // Two subviews are required whatever the index, so even index 0 gives null when there is only
    // one.
    if (!statusBar || statusBar->subviews().size() < 2) {
        SystemLog::shared().log("<Trivela> An error has occured while hooking statusbar foreground");
        return nullptr;
    }
    const auto& parts = statusBar->subviews();
    return index >= 0 && static_cast<size_t>(index) < parts.size() ? id(parts[index]) : nullptr;
}

std::vector<id> statusBarItemViews(id self, SEL) {
    Ref<UIView> foreground = cast<UIView>(send<id>(self, "getForeGround:", 1));
    if (!foreground)
        return {};
    const auto& subviews = foreground->subviews();
    return std::vector<id>(subviews.begin(), subviews.end());
}

id trivela(id self, SEL) {
    for (const id& view : send<std::vector<id>>(self, "statusBarItemViews")) {
        if (send<BOOL>(self, "isTrivela:", view))
            return view;
    }
    SystemLog::shared().log("<Trivela> An error has occured while hooking Trivela statusbar icon!");
    return nullptr;
}

void itemViewSetUserInteractionEnabled(id self, SEL _cmd, BOOL) {
    // Drops the caller's value: a request for NO is passed on as YES.
    previousItemViewSetUserInteractionEnabled(self, _cmd, YES);
}

id itemViewInitWithItem(id self, SEL _cmd, id item, id data, int actions, id style) {
    id result = previousItemViewInitWithItem(self, _cmd, item, data, actions, style);
    Ref<UIView> view = cast<UIView>(result);
    if (!view || !send<BOOL>(self, "isTrivela:", result))
        return result;
    // Loops over a copy, because each removal changes the view's own list of recognizers.
    for (const auto& recognizer : std::vector(view->gestureRecognizers()))
        view->removeGestureRecognizer(recognizer);
    Ref<UITapGestureRecognizer> tap = alloc<UITapGestureRecognizer>();
    tap->initWithTargetAction(Spring, "tap");
    view->addGestureRecognizer(tap);
    return result;
}
