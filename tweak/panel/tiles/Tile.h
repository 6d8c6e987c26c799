#pragma once

#include "host/coregraphics/CGGeometry.h"
#include "host/runtime/Runtime.h"
#include "tweak/panel/applist/AppList.h"

class UIView;

// What every tile of one panel build shares: the settings read once per build and the screen.
struct TileContext {
    id springBoard;
    bool light;
    bool cards;           // `ca`: snapshots instead of icons
    bool closeByEditMode; // `close`: no drag to close, close icons in edit mode instead
    long orientation;     // the status-bar orientation, for the snapshot
    CGSize screen;
};

// One app's tile at its frame in the tile area: the icon (or its snapshot card), the name, the close mark,
// the badge and the recognisers whose handlers are SpringBoard's. The first card of a build grows
// downward, every later one upward.
Ref<UIView> buildTile(const ListedApp& app, CGRect frame, const TileContext& context, bool firstTile);
// The same in two steps: the tile's own view, which the tile area places at once, and its contents.
Ref<UIView> makeTileShell(const ListedApp& app, CGRect frame);
void fillTile(const Ref<UIView>& tile, const ListedApp& app, const TileContext& context, bool firstTile);

// Recogniser delegates are weak: the tiles' swipe delegates are kept here until the next build.
void releaseTileSwipeDelegates();
