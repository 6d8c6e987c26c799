/*
 * Computes where an image lands in a view's bounds: the mode first settles the image's size, then
 * a placement shares out the room left over. That room may be negative, and the image then
 * overhangs the bounds.
 */
#include "host/render/ContentModeLayout.h"

#include <algorithm>

namespace {

// The fraction of the free room that lies left of and above the image, per mode from 4 (centre) to 12.
struct Placement {
    CGFloat x;
    CGFloat y;
};

constexpr Placement placements[] = {
    {0.5, 0.5}, {0.5, 0}, {0.5, 1}, {0, 0.5}, {1, 0.5}, {0, 0}, {1, 0}, {0, 1}, {1, 1},
};

CGRect placed(CGSize size, CGRect bounds, Placement placement) {
    return {{bounds.origin.x + (bounds.size.width - size.width) * placement.x,
             bounds.origin.y + (bounds.size.height - size.height) * placement.y},
            size};
}

} // namespace

CGRect imageRectForContentMode(NSInteger contentMode, CGSize imageSize, CGRect bounds) {
    if (imageSize.width <= 0 || imageSize.height <= 0)
        return {bounds.origin, CGSizeZero};
    if (contentMode == 1 || contentMode == 2) {
        const CGFloat sx = bounds.size.width / imageSize.width;
        const CGFloat sy = bounds.size.height / imageSize.height;
        // An image of 100 by 50 in bounds of 200 by 200 has ratios 2 and 4: fit gives 200 by 100,
        // 50 down; fill gives 400 by 200, starting 100 left of the bounds.
        const CGFloat s = contentMode == 1 ? std::min(sx, sy) : std::max(sx, sy);
        return placed({imageSize.width * s, imageSize.height * s}, bounds, placements[0]);
    }
    // The table starts at mode 4, so mode 9 reads entry 5, the top left corner.
    if (contentMode >= 4 && contentMode <= 12)
        return placed(imageSize, bounds, placements[contentMode - 4]);
    return bounds;
}
