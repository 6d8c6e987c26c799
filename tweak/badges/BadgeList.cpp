/*
 * Erases the identifier before inserting it at the front, so a new badge on b turns a, b into b,
 * a.
 */
#include "tweak/badges/BadgeList.h"

#include "tweak/core/Globals.h"
#include "tweak/core/PerAppSettings.h"

#include <algorithm>

void recordBadge(const std::string& appIdentifier, NSInteger badgeValue) {
    std::erase(datas, appIdentifier);
    if (badgeValue != 0 && !hide_per(appIdentifier))
        datas.insert(datas.begin(), appIdentifier);
}
