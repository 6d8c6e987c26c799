/*
 * Hands out tile frames from left to right by a running offset. For each tile nextTileFrame comes
 * first, then tileBuilt, which advances by the gap the former has just stored.
 */
#include "tweak/panel/applist/AppListPlacement.h"

#include "tweak/panel/applist/AppListGeometry.h"

namespace {

constexpr CGFloat tileHeightMargin = 5;

} // namespace

AppListPlacement::AppListPlacement(CGFloat areaWidth, CGFloat areaHeight, CGFloat iconHeight, bool paging)
    : m_areaWidth(areaWidth), m_areaHeight(areaHeight), m_iconHeight(iconHeight), m_paging(paging) {}

CGRect AppListPlacement::nextTileFrame(int perPage, CGFloat tileWidth) {
    ++m_tileCount;
    m_gap = appListGeometry::tileGap(m_areaWidth, tileWidth, perPage);
    CGFloat y;
    if (m_paging) {
        y = m_areaHeight - m_iconHeight - 20;
        // In an area of 320 with three tiles of 60 the gap is 35: after the third tile the offset
        // is 285, the extra gap makes it 320, and the fourth tile starts at 355, one gap into page
        // two.
        if (m_column == perPage) {
            m_column = 1;
            m_offset += m_gap;
        } else {
            ++m_column;
        }
    } else {
        y = (m_areaHeight - (m_iconHeight + 10)) * 0.5 + 5;
        ++m_column;
    }
    return CGRectMake(m_gap + m_offset, y, tileWidth, m_iconHeight + tileHeightMargin);
}

void AppListPlacement::tileBuilt(CGFloat builtWidth) {
    m_offset += builtWidth + m_gap;
}

std::vector<CGFloat> freshTileXs(CGFloat areaWidth, const std::vector<CGFloat>& tileWidths, int perPage,
                                 bool paging) {
    // The heights affect only y, which is not read here, so zeros will do.
    AppListPlacement placement(areaWidth, 0, 0, paging);
    std::vector<CGFloat> xs;
    for (CGFloat width : tileWidths) {
        xs.push_back(placement.nextTileFrame(perPage, width).origin.x);
        placement.tileBuilt(width);
    }
    return xs;
}
