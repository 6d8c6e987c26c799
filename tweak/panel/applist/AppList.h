#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"

#include <string>
#include <vector>

class UIImage;

// Which apps get a tile in the panel, in which order: the badged apps, or with `badge` the app switcher's.

// Tiles across one page: `amount`, or 4 on an iPad (3 elsewhere) when it is missing, below 1 or no number.
int numberOfRows();

// One app that passed the filter, with what its tile is built from.
struct ListedApp {
    std::string identifier;
    id icon;
    id iconView;
    id application;
    std::string badge; // the icon's badge value as decimal text
    CGFloat spacing;   // taken off the icon width for the tile's width
};

// The list the panel starts from: a copy of `datas`, or of the app switcher's identifiers.
std::vector<std::string> appListSource();
// The apps of the source list that get a tile, in order. The placeholder is SpringBoard's generic icon:
// an app showing it has no icon of its own.
std::vector<ListedApp> listedApps(const Ref<UIImage>& placeholderIcon);
