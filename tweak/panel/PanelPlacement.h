#pragma once

#include "host/coregraphics/CGGeometry.h"

#include <string>

// Top under the status icon; fixed in the middle or at the bottom by `rech` and `position`, or at the
// bottom while one-handed mode has lowered the screen and the place is not fixed.
enum class PlacementMode { Top, Middle, Bottom };
PlacementMode placementMode(bool fixedPosition, const std::string& position, bool reachability);

// Where the panel and its bubble go, from the upright screen size, the status item's frame and an
// orientation. Pure geometry: the settings it depends on are passed in.
class PanelPlacement {
public:
    PanelPlacement(CGSize screen, CGRect itemFrame, long orientation);

    // Portrait is orientation 1 or 2; anything else counts as landscape, as (O - 3) taken unsigned > 1 says.
    bool isPortrait() const;
    CGFloat panelWidth() const;
    CGFloat panelX() const;
    CGFloat panelY() const;
    // The bubble's full frame, and the one-point rectangle at the status item's foot that both grow from.
    CGRect bubbleFrame() const;
    CGRect footFrame() const;
    // In portrait the bubble is not shown when it would reach within 3 points of the panel's right edge.
    bool bubbleReachesPanelEdge() const;

    // The panel placement rule: the panel's origin for the bubble's frame and the panel's size now.
    CGPoint panelOrigin(PlacementMode mode, CGRect bubble, CGSize panel) const;

    // Where the panel of height H goes when it opens. Only the top placement keeps the bubble.
    struct Target {
        CGRect frame;
        bool hidesBubble;
    };
    Target target(CGFloat height, bool fixedPosition, const std::string& position, bool reachability) const;

private:
    CGSize m_screen;
    CGRect m_item;
    long m_orientation;
};
