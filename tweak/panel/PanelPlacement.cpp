#include "tweak/panel/PanelPlacement.h"

PanelPlacement::PanelPlacement(CGSize screen, CGRect itemFrame, long orientation)
    : m_screen(screen), m_item(itemFrame), m_orientation(orientation) {}

bool PanelPlacement::isPortrait() const {
    return static_cast<unsigned long>(m_orientation - 3) > 1;
}

CGFloat PanelPlacement::panelWidth() const {
    return 8 * m_screen.width / 10;
}

// In landscape the panel's right edge lies 20 points right of the bubble's.
CGFloat PanelPlacement::panelX() const {
    if (isPortrait())
        return m_screen.width / 10;
    return m_item.origin.x + 1.5 * m_item.size.width + 20 - panelWidth();
}

CGFloat PanelPlacement::panelY() const {
    return m_item.size.height + 10;
}

CGRect PanelPlacement::bubbleFrame() const {
    const CGRect& i = m_item;
    return CGRectMake(i.origin.x - i.size.width / 2, 5, 2 * i.size.width, 2 * (i.size.height + 5));
}

CGRect PanelPlacement::footFrame() const {
    const CGRect& i = m_item;
    return CGRectMake(i.origin.x + (i.size.width + 1) / 2, i.origin.y + i.size.height - 5, 1, 1);
}

bool PanelPlacement::bubbleReachesPanelEdge() const {
    return isPortrait() && m_item.origin.x + 1.5 * m_item.size.width >= panelX() + panelWidth() - 3;
}

PanelPlacement::Target PanelPlacement::target(CGFloat height, bool fixedPosition, const std::string& position,
                                              bool reachability) const {
    CGFloat sw = m_screen.width;
    CGFloat sh = m_screen.height;
    CGFloat w = panelWidth();
    if (fixedPosition && position == "middle") {
        if (isPortrait())
            return {CGRectMake((sw - w) / 2, (sh - height) / 2, w, height), true};
        return {CGRectMake((sh - w) / 2, (sw - height) / 2, w, height), true};
    }
    if ((fixedPosition && position == "bottom") || (!fixedPosition && reachability)) {
        if (isPortrait())
            return {CGRectMake(panelX(), sh - height - sw / 10, w, height), true};
        return {CGRectMake((sh - w) / 2, sw - height - 25, w, height), true};
    }
    return {CGRectMake(panelX(), panelY(), w, height), false};
}
