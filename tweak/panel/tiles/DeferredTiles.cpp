/*
 * Holds back the costly part of building tiles until scrolling brings them near. Shells queue up
 * in m_pending, and fillNear takes the reached ones out and fills them with the stored context, so
 * setContext has to come before it.
 */
#include "tweak/panel/tiles/DeferredTiles.h"

#include "host/uikit/UIScrollView.h"
#include "tweak/panel/PanelTags.h"

#include <algorithm>

void DeferredTiles::defer(const Ref<UIView>& shell, ListedApp app) {
    m_pending.push_back({shell, std::move(app)});
}

bool DeferredTiles::fillNear(UIScrollView& area) {
    if (m_pending.empty())
        return false;
    CGRect visible = area.bounds();
    // At offset 640 with a width of 320 the reach is 320 to 1280, edges included.
    CGFloat from = visible.origin.x - visible.size.width;
    CGFloat to = CGRectGetMaxX(visible) + visible.size.width;
    std::vector<Pending> reached;
    // Closed tiles leave the list; the others keep their order.
    std::erase_if(m_pending, [&](Pending& pending) {
        if (pending.shell->superview().get() != &area)
            return true;
        CGRect frame = pending.shell->frame();
        if (CGRectGetMaxX(frame) < from || frame.origin.x > to)
            return false;
        // The moved-from entry must be erased, hence the true; filling waits until the list has
        // settled.
        reached.push_back(std::move(pending));
        return true;
    });
    bool clockReached = false;
    for (const Pending& pending : reached) {
        fillTile(pending.shell, pending.app, m_context, false);
        clockReached = clockReached || pending.shell->tag() == clockTileTag;
    }
    return clockReached;
}
