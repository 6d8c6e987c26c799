#pragma once

#include "host/runtime/Runtime.h"

#include <unordered_map>

class SBIcon;
class SBIconView;

// The home screen's icon views, one per icon. `iconViewForIcon:` makes the view of an icon on first
// asking, whether or not the icon has a place on a page.
class SBIconViewMap : public NSObject {
    TRIVELA_OBJECT(SBIconViewMap, NSObject)
public:
    static Ref<SBIconViewMap> homescreenMap();

    id iconViewForIcon(const id& icon);
    // The view already made for the icon, or nil.
    id mappedIconViewForIcon(const id& icon) const;
    Ref<SBIconView> viewForIcon(SBIcon* icon);
    // An icon's badge changed: its view, if any, updates its accessory through the runtime.
    void iconBadgeDidChange(SBIcon* icon);

private:
    struct Entry {
        Ref<SBIcon> icon;
        Ref<SBIconView> view;
    };
    // By the icon, which the entry keeps alive: a panel of many apps asks for each of them.
    std::unordered_map<const SBIcon*, Entry> m_entries;
};
