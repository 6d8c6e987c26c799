#pragma once

#include "host/coregraphics/CGColor.h"
#include "host/coregraphics/CGGeometry.h"
#include "host/render/DeviceRect.h"
#include "host/render/PendingRows.h"

#include <algorithm>
#include <array>
#include <cairo.h>
#include <cstdint>
#include <optional>
#include <vector>

// Fills a rectangle of the current user space with a solid colour by OVER, to the pixels cairo_fill gives,
// when the rectangle covers whole device pixels under a clip of whole pixels on an ARGB32 image: the
// overlay's dimming is a screen-sized translucent fill every frame, at a third of pixman's instructions here
// with AVX2. False, drawing nothing, otherwise (no AVX2, a turned or fractional rectangle, a rounded clip,
// another surface), and cairo fills it.
bool fillWholePixels(cairo_t* cr, CGRect rect, const CGColor& color);

// The same fill made row by row, when it is asked for: a blur laid over the fill right after makes each row
// just before it blends it, while the row is in the cache, so the screen is read and written once for both.
// Every row is filled once, whichever asks first.
class RowByRowFill {
public:
    // Nothing where fillWholePixels would leave the fill to cairo.
    static std::optional<RowByRowFill> of(cairo_t* cr, CGRect rect, const CGColor& color);

    cairo_surface_t* surface() const { return m_surface; }
    // Rows of the surface still to be copied from kept pixels: each is copied just before it is filled, and
    // fillRest copies those the fill does not cover.
    void copyRowsFirst(PendingRows* rows) { m_rows = rows; }
    // Row y of the surface, when the fill covers it and it is not filled yet. The caller marks the surface
    // dirty before cairo reads it.
    void fillRow(int y);
    // Every row not filled yet.
    void fillRest();

    // A row handed to a pass that fills it itself, in registers, as it writes it.
    struct HandedRow {
        const std::uint8_t*
            below; // the pixels to fill, at the fill's first column: kept or the surface's own
        std::array<std::uint8_t, 4> color;
    };
    // Row y, when the fill covers it and not yet, and its columns are exactly [x, x + width): the caller
    // writes the filled pixels there (the rest of the row is done here).
    std::optional<HandedRow> handOver(int y, int x, int width);
    // The fill over `count` pixels in place, as fillRest makes it.
    static void fillPixels(std::uint8_t* pixels, std::size_t count, const std::array<std::uint8_t, 4>& color);

private:
    RowByRowFill(cairo_surface_t* surface, DeviceRect rect, std::array<std::uint8_t, 4> color)
        : m_surface(surface), m_rect(rect), m_color(color), m_filled(std::size_t(std::max(rect.height, 0))) {}

    cairo_surface_t* m_surface;
    DeviceRect m_rect; // in the surface's pixels
    std::array<std::uint8_t, 4> m_color;
    std::vector<bool> m_filled;
    PendingRows* m_rows = nullptr;
};
