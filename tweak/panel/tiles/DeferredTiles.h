#pragma once

#include "host/runtime/Runtime.h"
#include "tweak/panel/tiles/Tile.h"

#include <vector>

class UIScrollView;

// The tiles of one panel build that lie beyond the pages in view. Each is in the tile area from the start as
// its shell (frame, app, clock tag), so that the dumps, the closes and the re-layout see every tile; its
// views and recognisers are made when the scroll view comes within a page of it.
class DeferredTiles {
public:
    void setContext(const TileContext& context) { m_context = context; }
    void defer(const Ref<UIView>& shell, ListedApp app);
    const TileContext& context() const { return m_context; }
    // Fills the shells on the visible page and its neighbours that are still in the area. Answers whether
    // the clock tile was among them.
    bool fillNear(UIScrollView& area);

private:
    struct Pending {
        Ref<UIView> shell;
        ListedApp app;
    };

    TileContext m_context{};
    std::vector<Pending> m_pending;
};
