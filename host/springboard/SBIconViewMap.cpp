/*
 * Hands out one view per icon, making it the first time it is asked for. The runtime methods and
 * viewForIcon share m_entries, so repeated requests for an icon get the same view. A badge change
 * reaches only an icon that already has a view.
 */
#include "host/springboard/SBIconViewMap.h"

#include "host/springboard/SBIcon.h"
#include "host/springboard/SBIconView.h"
#include "host/springboard/SpringBoardClass.h"

TRIVELA_SPRINGBOARD_CLASS(SBIconViewMap, [](ClassBuilder<SBIconViewMap>& cls) {
    cls.classMethod<&SBIconViewMap::homescreenMap>("homescreenMap");
    cls.method<&SBIconViewMap::iconViewForIcon>("iconViewForIcon:");
    cls.method<&SBIconViewMap::mappedIconViewForIcon>("mappedIconViewForIcon:");
});

Ref<SBIconViewMap> SBIconViewMap::homescreenMap() {
    static Ref<SBIconViewMap> shared = alloc<SBIconViewMap>();
    return shared;
}

id SBIconViewMap::iconViewForIcon(const id& icon) {
    return viewForIcon(cast<SBIcon>(icon.get()));
}

id SBIconViewMap::mappedIconViewForIcon(const id& icon) const {
    // The pointer serves only as a lookup key, so a nil or unknown icon simply finds no entry.
    auto found = m_entries.find(static_cast<const SBIcon*>(icon.get()));
    return found == m_entries.end() ? nullptr : id(found->second.view);
}

// A new view shows the icon's badge from the start, as SpringBoard configures every icon view it makes.
Ref<SBIconView> SBIconViewMap::viewForIcon(SBIcon* icon) {
    if (!icon)
        return nullptr;
    if (id existing = mappedIconViewForIcon(id(icon)))
        return cast<SBIconView>(existing);
    Ref<SBIconView> view = alloc<SBIconView>()->initWithIcon(icon);
    // Stored before the message below, so code that asks for this icon's view during the accessory
    // update gets this one, not a second.
    m_entries.emplace(icon, Entry{icon, view});
    send<void>(view, "_updateAccessoryViewWithAnimation:", NO);
    return view;
}

void SBIconViewMap::iconBadgeDidChange(SBIcon* icon) {
    if (id view = mappedIconViewForIcon(id(icon)))
        send<void>(view, "_updateAccessoryViewWithAnimation:", YES);
}
