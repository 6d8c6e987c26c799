#pragma once

#include <cairo.h>

// A rectangle of whole device pixels.
struct DeviceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const DeviceRect&) const = default;
    DeviceRect inset(int margin) const {
        return {x - margin, y - margin, width + 2 * margin, height + 2 * margin};
    }
    DeviceRect intersection(const DeviceRect& other) const;

    // The pixels covered by a user-space rectangle under the current transformation.
    static DeviceRect covering(cairo_t* cr, double x, double y, double width, double height);
    // The pixels the current clip lets through.
    static DeviceRect ofClip(cairo_t* cr);
};

// How many device pixels one user unit spans under the current transformation, for a blur measured in points.
double deviceScale(cairo_t* cr);
