#pragma once

#include "host/coregraphics/CGGeometry.h"

#include <vector>

// Where the tiles of one panel build go, in list order. With paging each page is exactly the area's width
// and starts with an extra gap; without it the tiles run on in one row at the same pitch.
class AppListPlacement {
public:
    AppListPlacement(CGFloat areaWidth, CGFloat areaHeight, CGFloat iconHeight, bool paging);

    // The next tile's frame, with n and the tile width as they are now.
    CGRect nextTileFrame(int perPage, CGFloat tileWidth);
    // The tile is built: the offset moves past it and the gap after it.
    void tileBuilt(CGFloat builtWidth);
    int tileCount() const { return m_tileCount; }

private:
    CGFloat m_areaWidth;
    CGFloat m_areaHeight;
    CGFloat m_iconHeight;
    bool m_paging;
    int m_column = 0;
    CGFloat m_offset = 0;
    CGFloat m_gap = 0;
    int m_tileCount = 0;
};

// The x of each tile, of these widths in this order, in a fresh layout.
std::vector<CGFloat> freshTileXs(CGFloat areaWidth, const std::vector<CGFloat>& tileWidths, int perPage,
                                 bool paging);
