#pragma once

#include "host/coregraphics/CGGeometry.h"

#include <optional>
#include <vector>

// The tile area's arithmetic: n tiles across a page as wide as the area, separated and framed by equal
// gaps, and the page dots under it. Pure numbers, so that every figure can be checked on its own.
namespace appListGeometry {

inline constexpr int iPadTilesPerPage = 4;
inline constexpr int otherTilesPerPage = 3;

// The most tiles of this width that fit side by side in an area this wide; 0 when nothing is known to fit.
int mostTilesAcross(CGFloat areaWidth, CGFloat tileWidth);
// n from the stored amount (its intValue, if any). The layout divides by n and pads pages by it, so an
// amount below 1, without a number or beyond the most that fit reads as a missing one.
int tilesPerPage(std::optional<int> amount, bool iPad, int mostAcross);
// s, taken off each tile's width on a small screen with more than three tiles a page.
CGFloat tileSpacing(bool bigScreen, int perPage);
// g = (A - w n) / (n + 1).
CGFloat tileGap(CGFloat areaWidth, CGFloat tileWidth, int perPage);
// r: the empty places that complete the last page.
int emptyPlaces(int tiles, int perPage);
// p: t / n rounded up, 0 without tiles.
int pageCount(int tiles, int perPage);

// The dots view of p dots, centred in the container, and dot i inside it.
CGFloat pageDotsWidth(int pages);
CGRect pageDotsFrame(int pages, CGFloat containerWidth);
CGRect pageDotFrame(int index);

// The content width of tiles laid out in this order: to the end of the last tile plus the first tile's
// margin, padded by r empty places (0 without paging); never less than one point wider than the area, so
// that the area always scrolls.
CGFloat contentWidth(const std::vector<CGRect>& tiles, CGFloat areaWidth, int padding);

} // namespace appListGeometry
