#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "tweak/panel/applist/AppList.h"

class UIImageView;

// The tile's badge (tag 99) at the tile image's top right: the system's red badge, or ColorBadges' colour
// of the icon when that package is installed and on. Its layer's name keeps the full badge number even
// when it shows "999+". Built hidden for an app without a badge.
Ref<UIImageView> makeTileBadge(const ListedApp& app, CGRect imageFrame);
