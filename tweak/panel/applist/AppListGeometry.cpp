/*
 * Computes the sizes and positions of tiles, pages and page dots from its arguments alone, with no
 * stored state. The functions that divide by perPage need it to be at least 1, which tilesPerPage
 * ensures for its result.
 */
#include "tweak/panel/applist/AppListGeometry.h"

#include <algorithm>
#include <cmath>

namespace appListGeometry {

namespace {

constexpr CGFloat dotPitch = 16;
constexpr CGFloat dotInset = 10;
constexpr CGFloat dotSize = 6;
constexpr CGFloat dotsHeight = 11;
constexpr CGFloat dotsTop = 7;

} // namespace

int mostTilesAcross(CGFloat areaWidth, CGFloat tileWidth) {
    // Written as negations so that NaN also ends up here.
    if (!(tileWidth > 0) || !(areaWidth >= tileWidth))
        return 0;
    // The cap keeps a huge quotient within int's range before the conversion.
    return int(std::min<CGFloat>(std::floor(areaWidth / tileWidth), 1000));
}

int tilesPerPage(std::optional<int> amount, bool iPad, int mostAcross) {
    if (amount && *amount >= 1 && *amount <= mostAcross)
        return *amount;
    return iPad ? iPadTilesPerPage : otherTilesPerPage;
}

CGFloat tileSpacing(bool bigScreen, int perPage) {
    return !bigScreen && perPage > 3 ? 3 : 0;
}

CGFloat tileGap(CGFloat areaWidth, CGFloat tileWidth, int perPage) {
    // Three tiles 60 wide in an area of 320 leave 140 for four gaps, 35 each.
    return (areaWidth - tileWidth * perPage) / (perPage + 1);
}

int emptyPlaces(int tiles, int perPage) {
    // Seven tiles at three a page leave 2 places empty, hence 3 pages; the outer remainder turns
    // the 3 of a full last page into 0.
    return (perPage - tiles % perPage) % perPage;
}

int pageCount(int tiles, int perPage) {
    return (tiles + emptyPlaces(tiles, perPage)) / perPage;
}

CGFloat pageDotsWidth(int pages) {
    return (pages - 1) * dotPitch + 2 * dotInset;
}

CGRect pageDotsFrame(int pages, CGFloat containerWidth) {
    CGFloat width = pageDotsWidth(pages);
    return CGRectMake((containerWidth - width) / 2, dotsTop, width, dotsHeight);
}

CGRect pageDotFrame(int index) {
    return CGRectMake(dotPitch * index + dotInset, (dotsHeight - dotSize) / 2, dotSize, dotSize);
}

// The padding is a multiplication, not a loop of r steps: r is below n, which may be large.
CGFloat contentWidth(const std::vector<CGRect>& tiles, CGFloat areaWidth, int padding) {
    // Seven tiles 60 wide with gaps of 35, three to a page of 320: the last starts at 675, so 60 +
    // 675 + 35 is 770, and two empty places of 95 make 960, three full pages.
    CGRect first = tiles.empty() ? CGRectZero : tiles.front();
    CGRect last = tiles.empty() ? CGRectZero : tiles.back();
    CGFloat width = last.size.width + last.origin.x + first.origin.x;
    width += padding * (first.size.width + first.origin.x);
    return width > areaWidth ? width : areaWidth + 1;
}

} // namespace appListGeometry
