/*
 * Turns the screen size, the item's frame and the orientation into frames for the bubble and the
 * panel. target ties the steps together: placementMode picks the mode, panelWidth gives the width,
 * and panelOrigin places a panel of that size. Nothing is changed after construction, so the
 * methods can be called in any order.
 */
#include "tweak/panel/PanelPlacement.h"

PanelPlacement::PanelPlacement(CGSize screen, CGRect itemFrame, long orientation)
    : m_screen(screen), m_item(itemFrame), m_orientation(orientation) {}

bool PanelPlacement::isPortrait() const {
    // Orientations 3 and 4 give 0 and 1 and count as landscape. 1 and 2 give -2 and -1, which
    // become huge as unsigned numbers and so count as portrait; 0 and 5 come out as portrait too.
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

// Twice the item's width and centred on it: an item at x 200, 24 wide and 20 high, gives (188, 5,
// 48, 50), whose middle is 212, as is the item's.
CGRect PanelPlacement::bubbleFrame() const {
    const CGRect& i = m_item;
    return CGRectMake(i.origin.x - i.size.width / 2, 5, 2 * i.size.width, 2 * (i.size.height + 5));
}

CGRect PanelPlacement::footFrame() const {
    const CGRect& i = m_item;
    return CGRectMake(i.origin.x + (i.size.width + 1) / 2, i.origin.y + i.size.height - 5, 1, 1);
}

// On a 320-point screen the panel spans 32 to 288, so the limit is 285. An item at x 250, 24 wide,
// has its bubble end at 250 + 36 = 286, which is past it.
bool PanelPlacement::bubbleReachesPanelEdge() const {
    return isPortrait() && m_item.origin.x + 1.5 * m_item.size.width >= panelX() + panelWidth() - 3;
}

PlacementMode placementMode(bool fixedPosition, const std::string& position, bool reachability) {
    if (fixedPosition && position == "middle")
        return PlacementMode::Middle;
    // A fixed position overrides reachability altogether: fixed with anything but "middle" or
    // "bottom" ends as Top even in one-handed mode.
    if (fixedPosition ? position == "bottom" : reachability)
        return PlacementMode::Bottom;
    return PlacementMode::Top;
}

// In landscape the window is turned, so the screen's height runs across it and its width down it.
CGPoint PanelPlacement::panelOrigin(PlacementMode mode, CGRect bubble, CGSize panel) const {
    CGFloat sw = m_screen.width;
    CGFloat sh = m_screen.height;
    bool portrait = isPortrait();
    switch (mode) {
    case PlacementMode::Middle:
        if (portrait)
            return CGPointMake(sw / 10, (sh - panel.height) / 2);
        // For a 320 by 480 screen and a 256 by 200 panel this gives x = (480 - 256) / 2 = 112 and
        // y = (320 - 200) / 2 = 60.
        return CGPointMake((sh - panel.width) / 2, (sw - panel.height) / 2);
    case PlacementMode::Bottom:
        if (portrait)
            return CGPointMake(sw / 10, sh - panel.height - sw / 10);
        return CGPointMake((sh - panel.width) / 2, sw - panel.height - 25);
    case PlacementMode::Top:
        break;
    }
    // The panel starts halfway down the bubble. With the full bubble of a 20-point item that is 5
    // + 50 / 2 = 30, the same as panelY.
    CGFloat y = bubble.origin.y + bubble.size.height / 2;
    if (portrait)
        return CGPointMake(sw / 10, y);
    return CGPointMake(m_item.origin.x - m_item.size.width / 2 + bubble.size.width - 0.8 * sw + 20, y);
}

PanelPlacement::Target PanelPlacement::target(CGFloat height, bool fixedPosition, const std::string& position,
                                              bool reachability) const {
    PlacementMode mode = placementMode(fixedPosition, position, reachability);
    CGFloat width = panelWidth();
    CGPoint origin = panelOrigin(mode, bubbleFrame(), CGSizeMake(width, height));
    return {CGRectMake(origin.x, origin.y, width, height), mode != PlacementMode::Top};
}
