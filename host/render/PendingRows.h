#pragma once

#include <cairo.h>
#include <cstdint>
#include <vector>

// The rows of the screen still to be copied from the kept pixels. Each is copied when it is first needed, so
// that the pass that needs it (the dimming over the kept home screen, laid over by the window's blur) finds
// it in the cache, and the screen is read and written once for the three.
class PendingRows {
public:
    // Every row of `to` is to be copied from `from`, of the same shape.
    PendingRows(cairo_surface_t* from, cairo_surface_t* to);

    cairo_surface_t* target() const { return m_to; }
    void copyRow(int y);
    // Row y handed to a pass that writes pixels [x, x + width) of it itself from the kept ones: the rest of
    // the row is copied, and the kept pixel at x returned; nothing when the row is no longer pending.
    const std::uint8_t* handOver(int y, int x, int width);
    void copyRows(int first, int end);
    void copyAll() { copyRows(0, int(m_copied.size())); }

private:
    cairo_surface_t* m_from;
    cairo_surface_t* m_to;
    std::vector<bool> m_copied;
};
